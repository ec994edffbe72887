// A rich-text box under its format bar: clipboard and undo, character
// effects, alignment, reading order, bullets, font, size, and text and
// background colours with a palette that previews the colour under the
// pointer. Any window that edits rich text places one and gives its controls
// the ids of its own dialog template.
#pragma once

#include "platform/WinTypes.h"
#include "platform/widgets/ColourPalette.h"
#include "ui/RichTextToolPictures.h"

#include <QPointer>
#include <QWidget>

#include <map>

class CColourPopup;
class CColourSplitButton;
class CFontPreviewCombo;
class CRichTextBox;
class FooButton;
class QComboBox;

// The control ids of the pane's parts in the window's template.
struct RichTextPaneIds {
    int editor;
    std::map<RichTextTool, int> tools;
    int fontBox;
    int sizeBox;
};

class RichTextEditPane : public QWidget {
    Q_OBJECT
public:
    explicit RichTextEditPane(QWidget* parent = nullptr);

    // Gives the parts their ids ("ctrlId"); call before the dialog collects its controls.
    void SetIds(const RichTextPaneIds& ids);
    void SetFontSample(const QString& sample);
    // The captions of the palette's automatic and custom entries.
    void SetPaletteTexts(const QString& defaultText, const QString& customText);

    CRichTextBox* editor() const { return editor_; }
    FooButton* button(RichTextTool tool) const;
    CColourSplitButton* colourButton(RichTextTool tool) const;
    CFontPreviewCombo* fontBox() const { return fontBox_; }
    QComboBox* sizeBox() const { return sizeBox_; }
    CColourPopup* openPopup() const;

    // Empties the editor and gives its typing format the default face and
    // size, reading right to left when asked.
    void ResetContent(bool rightToLeft);
    // Mirrors the editor's selection in the bar.
    void UpdateFormatButtons();
    // Opens the palette of a colour button, preset with its colour.
    void OpenPalette(RichTextTool tool);

    // "%.2f" of the points with trailing zeros and then a trailing point removed.
    static QString PointsText(int twips);
    static const QStringList& SizeList();

signals:
    // The editor asked for the bar to be brought up to date.
    void formatUpdated();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FooButton* addButton(RichTextTool tool, bool checkable);
    void act(RichTextTool tool);
    void applyColour(RichTextTool tool, COLORREF colour);
    void applyTypedSize();
    void showCheck(RichTextTool tool, bool known, bool on);

    CRichTextBox* editor_;
    std::map<RichTextTool, FooButton*> buttons_;
    CFontPreviewCombo* fontBox_;
    QComboBox* sizeBox_;
    QPointer<CColourPopup> popup_;
    RichTextTool popupTool_ = RichTextTool::TextColour;
    QString defaultText_ = QStringLiteral("Default");
    QString customText_ = QStringLiteral("Custom");
    bool updating_ = false;
};
