// A letter whose body carries Windows metafiles, as letters written in the
// Windows editor do for their logos: the editor shows them and the printed
// letter carries them at the size the body gives them; one that does not draw
// is an empty frame of its size.
#include "StatementFixture.h"

#include "../calendar_window/PrintedPages.h"
#include "MetafileSamples.h"

#include "ui/CRichTextBox.h"

#include <QComboBox>
#include <QRegularExpression>

namespace {

struct PrintedImage {
    double widthInches;
    double heightInches;
};

// The pictures of a PDF file as pdfimages lists them: pixels and their density.
std::vector<PrintedImage> printedImages(const QString& pdf)
{
    std::vector<PrintedImage> images;
    const QStringList lines = printed::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
    for (const QString& line : lines) {
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() < 14 || fields[2] != QLatin1String("image"))
            continue;
        images.push_back({fields[3].toDouble() / fields[12].toDouble(), fields[4].toDouble() / fields[13].toDouble()});
    }
    return images;
}

class LetterMetafilesTest : public StatementFixture {
protected:
    void openWithPictures()
    {
        execute("INSERT INTO letters (subject, body) VALUES ('Logo', '" + metafile_samples::richTextWithPictures() + "')");
        open();
        const int index = dialog->subjectBox()->findText(QStringLiteral("Logo"));
        dialog->subjectBox()->setCurrentIndex(index);
        dialog->OnSubjectSelected(index);
    }
};

} // namespace

TEST_F(LetterMetafilesTest, TheEditorShowsEachMetafileAtItsSize)
{
    openWithPictures();
    dialog->show();
    const QImage screen = dialog->editor()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<QRect> bands = metafile_samples::drawnBands(screen);
    ASSERT_EQ(bands.size(), 2u) << "the WMF and the EMF";
    EXPECT_NEAR(bands[0].width(), 96, 1);
    EXPECT_NEAR(bands[0].height(), 48, 1);
    EXPECT_NEAR(bands[1].width(), 144, 1);
    EXPECT_NEAR(bands[1].height(), 72, 1);
}

TEST_F(LetterMetafilesTest, ThePrintedLetterCarriesEachMetafileAtItsSize)
{
    openWithPictures();
    const QString pdf = data.file(QStringLiteral("logo.pdf"));
    printed::printThrough(pdf, [&] { dialog->pressButton(CLetterMainDlg::Print); });
    const std::vector<PrintedImage> images = printedImages(pdf);
    ASSERT_EQ(images.size(), 3u) << "the WMF, the EMF and the empty frame";
    const PrintedImage expected[] = {{1.0, 0.5}, {1.5, 0.75}, {1.0, 1.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(images[i].widthInches, expected[i].widthInches, 0.02) << "picture " << i;
        EXPECT_NEAR(images[i].heightInches, expected[i].heightInches, 0.02) << "picture " << i;
    }
}
