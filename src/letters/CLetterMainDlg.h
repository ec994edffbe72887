// The letters window: letter templates kept by subject and edited as rich
// text with placeholders, and the members the letters go to, chosen through
// filters and ticks.
#pragma once

#include "core/SQLiteTable.h"
#include "letters/AccountStatement.h"
#include "letters/CEmailProgressDlgListener.h"
#include "letters/LetterPlaceholders.h"
#include "letters/LetterRecipient.h"
#include "letters/RecipientFilters.h"
#include "settings/LetterAccountReportSettings.h"
#include "ui/CSKDialog.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class CLetterMainDlg;
}
namespace SQLite {
class Database;
}
class AutoOpenDatabase;
class CChkListBox;
class CDC;
class CPrintPreviewDlg;
class CReportTable;
struct CPrintInfo;
class CRichTextBox;
class QComboBox;
class RichTextEditPane;

class CLetterMainDlg : public CSKDialog, public CEmailProgressDlgListener {
    Q_OBJECT
public:
    enum Control : int {
        Subject = 1395,
        NewLetter = 1249,
        DeleteLetter = 1086,
        Save = 1336,
        SynagogueDetails = 1451,
        Signature = 1383,
        Male = 1353,
        Female = 1354,
        Married = 1357,
        Unmarried = 1358,
        EmailOnly = 1355,
        RemoveFilter = 1320,
        Recipients = 1224,
        SelectAll = 1339,
        ClearSelection = 1057,
        Editor = 1483,
        FontBox = 1497,
        SizeBox = 1498,
        TextColour = 1501,
        BackColour = 1502,
        AttachStatement = 1546,
        StatementSettings = 1321,
        Print = 1276,
        Email = 1340,
        Help = 57670,
    };
    static constexpr UINT kFirstPlaceholderCommand = 30168;

    // The writer of the statement's HTML table (HtmlReportFormat.h).
    class HtmlReportFormat;

    CLetterMainDlg(QWidget* parent, SQLite::Database* database);
    ~CLetterMainDlg() override;

    // The synagogue's details window, which the main window's rung provides.
    static inline std::function<void(QWidget* parent)> OpenSynagogueDetails;

    // Letter templates.
    void LoadSubjects();
    void OnSubjectSelected(int index);
    bool SaveLetter();
    void OnNewLetter();
    void OnDeleteLetter();
    // True when the action that asked must not go on.
    bool AskToSave();
    bool isModified() const { return modified_; }

    // Recipients.
    void LoadRecipients();
    void CollectRecipients();
    const std::vector<LetterRecipient>& recipients() const { return recipients_; }
    const QString& runSubject() const { return runSubject_; }
    const QString& runBody() const { return runBody_; }
    bool subjectHasPlaceholders() const { return subjectHasPlaceholders_; }
    bool bodyHasPlaceholders() const { return bodyHasPlaceholders_; }
    // Puts the values of the run's recipient number `recipient` into the text;
    // a number past the list's end empties every placeholder.
    void ReplacePlaceholders(int recipient, QString& text, PlaceholderTarget target);

    // The editor.
    void UpdateFormatButtons();
    void InsertPlaceholder(int n);
    // The placeholder menu at a point of the editor; returns the chosen item's command, 0 for none.
    int ShowPlaceholderMenu(QPoint editorPoint);

    // The account statement.
    void OnAttachStatement();
    void OnStatementSettings();
    // A statement attached whose stored period ends before it begins (kept
    // in a letter from before such a period was refused): said, and true,
    // so that no letter is printed or sent with a statement of no rows.
    bool statementPeriodRefused();
    SQLite::TablePtr QueryAccountStatement(const LetterRecipient& recipient);
    // Draws the statement into a table begun at its place with no columns,
    // adding rows only while they end above bottomLimit; false when rows
    // were left out for want of room.
    bool PrintStatement(LetterRecipient& recipient, CReportTable& table, CDC* dc, int bottomLimit);
    void BuildStatementHtml(LetterRecipient& recipient, QString& output);
    const std::vector<IdNameItem>& aliyahKinds() const { return aliyahKinds_; }

    // Printing: one page per ticked recipient through the print preview.
    void OnPrint();
    // Makes the preview without running it (tests, screenshots).
    void CreatePreview();
    CPrintPreviewDlg* preview() const { return preview_.get(); }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // Draws page info->m_nCurPage; false when its body or statement did not fit.
    bool OnPrintPage(CDC* dc, CPrintInfo* info);
    void OnEndPrinting();
    bool personalised() const { return personalised_; }
    // The recipients whose letters did not fit on their page, by the last
    // preview's check.
    const QStringList& cutLetters() const { return cutLetters_; }

    // E-mail: the run is prepared on this thread; the worker of the progress
    // window then asks for its messages through the listener on its own
    // thread, reading the data file through a connection of its own.
    void OnSendEmail();
    // False when the body cannot be converted: nothing may be sent then.
    bool PrepareEmail();
    bool emailPersonalised() const { return emailPersonalised_; }
    bool rightToLeftDocument() const { return rightToLeftDocument_; }
    const QString& bodyHtml() const { return bodyHtml_; }
    int GetMessageCount() override;
    void GetMessage(int i, QString& subject, QString& body) override;
    void GetRecipients(int i, QStringList& to, QStringList& toNames, QStringList& cc, QStringList& ccNames,
        QStringList& bcc, QStringList& bccNames) override;
    void OnMessageDone() override;

    CRichTextBox* editor() const;
    RichTextEditPane* editorPane() const;
    QComboBox* subjectBox() const;
    CChkListBox* recipientList() const;
    const LetterAccountReportSettings& statementOptions() const { return statement_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    int selectedSubjectIndex() const;
    void selectSubject(int index);
    int insertSubject(const QString& subject);
    void showStatementOption();
    void showRichBody(const QString& rtf);
    void onFilterClicked(int clicked, int other);
    void setAllTicks(bool ticked);
    RecipientFilters filters() const;
    void showSaveBalloon(const char* key, int icon);
    void close();
    QString pageHeading(int page);
    QString printedDocumentName();
    CRichTextBox* bodyForPage(int page);
    bool drawLetterPage(CDC* dc, const QRect& page, int number, int count);
    void checkPagesFit(CDC* dc, const QRect& page, int count);
    void replacePlaceholders(SQLite::Database* db, int recipient, QString& text, PlaceholderTarget target);
    // The values of a recipient's placeholders (none for a recipient out of the list).
    std::function<QString(int n)> placeholderValues(SQLite::Database* db, int recipient);
    // The subject as one recipient's letter carries it (printed, sent, or
    // naming the printed file): a field left empty takes its joining word along.
    QString subjectOf(SQLite::Database* db, int recipient);
    SQLite::TablePtr queryAccountStatement(const LetterRecipient& recipient, SQLite::Database* db);
    void writeStatementHtml(LetterRecipient& recipient, QString& output, SQLite::Database* db);
    SQLite::Database* workerDatabase();

    std::unique_ptr<Ui::CLetterMainDlg> ui_;
    SQLite::Database* database_;
    SQLite::Table recipientsTable_;
    int currentSubjectIndex_ = -1;
    bool modified_ = false;
    LetterAccountReportSettings statement_;
    std::vector<LetterRecipient> recipients_;
    QString runSubject_;
    QString runBody_;
    bool subjectHasPlaceholders_ = false;
    bool bodyHasPlaceholders_ = false;
    std::vector<IdNameItem> aliyahKinds_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
    std::unique_ptr<CRichTextBox> hiddenEditor_;
    bool personalised_ = false;
    QStringList cutLetters_;
    QString bodyHtml_;
    bool rightToLeftDocument_ = false;
    bool rightToLeftInterface_ = false;
    bool emailPersonalised_ = false;
    int messageCount_ = 0;
    int maxAddresses_ = 0;
    QString senderAddress_;
    QString senderName_;
    QString databasePath_;
    std::unique_ptr<SQLite::Database> workerDatabase_;
};

// Runs the letters window over the held connection with its help topic, as
// the diary's letters button does.
void OpenLettersWindow(QWidget* parent, AutoOpenDatabase* database);
