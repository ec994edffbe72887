// An edit that suggests entries as the user types (member names, remembered
// comments). Each entry carries a 32-bit value; picking one tells the
// dialog with "CACEdit Choice" (the edit's control id as the second
// parameter). Text that the program sets opens no list. Delete pressed on an
// entry highlighted in the open list tells the dialog with "CACEdit Delete
// Pressed" (same parameters), which may then forget the entry.
#pragma once

#include <QLineEdit>
#include <QSize>

class QCompleter;
class QStandardItemModel;

class CACEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CACEdit(QWidget* parent = nullptr);

    void AddString(const QString& text, int data);
    void RemoveAll();
    // Removes every entry of exactly this text.
    void RemoveString(const QString& text);
    // The text of the entry highlighted in the open list; empty when none is.
    QString GetHighlightedText() const;
    int GetCount() const;
    // The value of the entry the user picked since the text last changed; -1 for none.
    int GetChosenData() const { return chosen_; }
    // Sets the text without opening the list and without a choice.
    void SetTextQuietly(const QString& text);

    // The size of the drop-down list: as last shown, or as set; 0 x 0 before either.
    QSize dropDownSize() const { return dropDown_; }
    void setDropDownSize(QSize size) { dropDown_ = size; }

    QCompleter* suggestions() const { return completer_; }
    // Takes the entry of the list's row as a pick of the user would.
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notifyChoice();

    QStandardItemModel* entries_;
    QCompleter* completer_;
    QSize dropDown_;
    int chosen_ = -1;
};
