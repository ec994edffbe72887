// One entry of the code-and-name lists that dialogs put into combos and grids:
// aliyah kinds, preference kinds, queue types, debt types.
#pragma once

#include <QString>

struct IdNameItem {
    qint64 id = 0;
    QString name;
    // Set by both constructors; a list may use it as its own mark (a kind
    // ticked in a filter).
    bool flag = true;

    IdNameItem() = default;
    IdNameItem(qint64 code, QString text) : id(code), name(std::move(text)) { }

    friend bool operator==(const IdNameItem&, const IdNameItem&) = default;
};
