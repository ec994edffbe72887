// An edit that shows computed values: read-only, yet in the normal black on
// white of an editable field while enabled (grey like any edit when disabled).
#pragma once

#include <QLineEdit>

class CReadOnlyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CReadOnlyEdit(QWidget* parent = nullptr);
};
