// A form that places its controls at fixed points comes out mirrored in a
// right-to-left language: each control of the body stands as far from the
// right edge as it stands from the left one in English.
#include "AppFixture.h"

#include "shell/CVelmo2Dlg.h"

#include <QHash>

namespace {

class FormMirroringTest : public AppFixture {
protected:
    // The controls of the body by id, with the body's width.
    static QHash<int, QRect> placesOf(Dialog& dialog, int* bodyWidth)
    {
        dialog.Create();
        *bodyWidth = dialog.body()->width();
        QHash<int, QRect> places;
        for (int id : dialog.itemIds()) {
            QWidget* control = dialog.item(id);
            if (control && control->parentWidget() == dialog.body())
                places.insert(id, control->geometry());
        }
        return places;
    }
};

TEST_F(FormMirroringTest, TheMainWindowMirrorsInHebrew)
{
    int englishWidth = 0;
    CVelmo2Dlg english;
    const QHash<int, QRect> left = placesOf(english, &englishWidth);
    useHebrew();
    int hebrewWidth = 0;
    CVelmo2Dlg hebrew;
    const QHash<int, QRect> right = placesOf(hebrew, &hebrewWidth);

    ASSERT_EQ(englishWidth, hebrewWidth);
    ASSERT_FALSE(left.isEmpty());
    for (auto it = left.cbegin(); it != left.cend(); ++it) {
        ASSERT_TRUE(right.contains(it.key())) << it.key();
        const QRect& r = right[it.key()];
        EXPECT_EQ(englishWidth - it->left() - it->width(), r.left()) << "control " << it.key();
        EXPECT_EQ(it->top(), r.top()) << "control " << it.key();
        EXPECT_EQ(it->size(), r.size()) << "control " << it.key();
    }
}

} // namespace
