// The font box: every installed face, each shown by its name and, in the
// preview style that asks for it, a sample text drawn in that face. A face
// is chosen by its name and read back as the box's text; a name that is
// not installed leaves the box without a selection (index -1), marked as not
// installed, its tooltip saying which face is drawn in its place.
#pragma once

#include <QComboBox>

class CFontPreviewCombo : public QComboBox {
    Q_OBJECT
public:
    enum PreviewStyle : int {
        NameOnly = 0,
        NameInFace = 1,
        NameThenSample = 2,
    };

    explicit CFontPreviewCombo(QWidget* parent = nullptr);

    void SetPreviewStyle(int style);
    int previewStyle() const { return style_; }
    void SetSampleText(const QString& sample);
    QString sampleText() const { return sample_; }

    // Refills the list with the installed faces.
    void Init();
    // Selects the face of the name; false, with nothing selected, when it is not listed.
    bool SelectFontName(const QString& face);
    // The selected face; empty without a selection.
    QString GetSelectedFontName() const;
    // The tooltip of a box whose named face is not installed, and the mark
    // the box shows where it has room for it.
    static QString uninstalledFaceText(const QString& face);
    static QString uninstalledFaceMark(const QString& face);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showUninstalledFace();

    QString uninstalledFace_;
    int style_ = NameOnly;
    QString sample_ = QStringLiteral("abcdeABCDE");
};
