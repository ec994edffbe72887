// A fresh data file held open for a test, with the helpers the lookups' tests
// share: rows counted, the last message box's text, an open balloon's text.
#pragma once

#include "AppFixture.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CTabST.h"

#include <QApplication>

#include <memory>
#include <optional>

class BookkeepingFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        guard.emplace(&app->database);
    }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
        guard.reset();
        AppFixture::TearDown();
    }

    // The bookkeeping window on this file, showing `pane` as a click on its tab does.
    std::unique_ptr<CBookKeepingDlg> bookkeepingOn(int pane)
    {
        auto window = std::make_unique<CBookKeepingDlg>(nullptr, &app->database);
        window->Create();
        window->tabs()->SetCurSel(pane);
        window->OnTabChanged(pane);
        return window;
    }

    SQLite::Database* db() const { return app->database.GetDatabase(); }
    QString text(const QString& sql)
    {
        std::optional<QString> value;
        db()->QueryScalar(sql, value);
        return value.value_or(QStringLiteral("<none>"));
    }
    // The text of the balloon tip shown now, or an empty text.
    static QString balloonText()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget); balloon && balloon->isVisible())
                return balloon->content();
        return QString();
    }
    static void closeBalloons()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
    }

    std::optional<AutoOpenDatabase::AutoIncrement> guard;
};
