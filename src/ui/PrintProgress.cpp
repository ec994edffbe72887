#include "ui/PrintProgress.h"

#include "core/LanguageDocument.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

QString formatted(const char* key, const char* english, int first, int second = 0)
{
    const QString format
        = TranslateFormat(QStringLiteral("PrintPreview"), QString::fromLatin1(key), QString::fromLatin1(english));
    return QString::asprintf(format.toUtf8().constData(), unsigned(first), unsigned(second));
}

} // namespace

PrintProgress::PrintProgress(QWidget* over, const QString& title, bool rightToLeft)
    : dialog_(std::make_unique<QProgressDialog>(over))
{
    dialog_->setWindowTitle(title);
    dialog_->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A null text would take the button away.
    const QString cancel = Translate(QStringLiteral("Global"), QStringLiteral("BUTTON_CANCEL"));
    dialog_->setCancelButtonText(cancel.isEmpty() ? QStringLiteral("Cancel") : cancel);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, 0); // busy until the run's length is known
    dialog_->setMinimumWidth(360);
    dialog_->show();
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::counting(int pagesFound)
{
    return step(formatted("COUNTING_PAGES", "Counting the pages: %u so far...", pagesFound));
}

bool PrintProgress::printing(int page, int pages, int done, int runPages)
{
    if (dialog_->maximum() != runPages)
        dialog_->setRange(0, runPages);
    dialog_->setValue(done);
    return step(formatted("PRINTING_PAGE", "Printing page %u of %u...", page, pages));
}

bool PrintProgress::cancelled() const { return dialog_->wasCanceled(); }

bool PrintProgress::step(const QString& label)
{
    if (!cancelled()) {
        dialog_->setLabelText(label);
        // The press of Cancel, and the window's own drawing, come in here.
        QCoreApplication::processEvents();
    }
    return !cancelled();
}
