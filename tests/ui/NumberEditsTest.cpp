/*
 * Checks a spin control for decimal ranges and an edit that takes numbers or sums. The spin tests
 * use a plain line edit as buddy and read the value back from its text. The edit tests go from the
 * bare filter through typed keys to the focus leaving, which turns a sum into an amount. The last
 * one destroys a window that is still shown and counts the signals reaching it after its own
 * destructor has run.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Dialog.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CNumericEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

TEST(DecimalSpin, RangeGivesPositions)
{
    CDecimalSpinCtrl spin;
    spin.SetRange(0, 10, 0.5);
    // (10 - 0) / 0.5 makes 20 steps.
    EXPECT_EQ(20, spin.positions());
    spin.SetRange(0, 100000, 1);
    // 100000 steps are held at 32767, the largest signed 16-bit number.
    EXPECT_EQ(32767, spin.positions());
}

TEST(DecimalSpin, StepsStopOrWrapAtTheBounds)
{
    QLineEdit buddy;
    CDecimalSpinCtrl spin;
    spin.SetBuddy(&buddy);
    spin.SetRange(0, 10, 0.5);
    spin.SetValue(10);
    spin.Step(+1);
    EXPECT_EQ(QStringLiteral("10"), buddy.text());
    // With wrapping on, a step past one bound lands on the other: 10 goes to 0, and 0 back to 10.
    spin.SetWrap(true);
    spin.Step(+1);
    EXPECT_EQ(QStringLiteral("0"), buddy.text());
    spin.Step(-1);
    EXPECT_EQ(QStringLiteral("10"), buddy.text());
}

TEST(DecimalSpin, ValueWithinToleranceIsNotClamped)
{
    QLineEdit buddy;
    CDecimalSpinCtrl spin;
    spin.SetBuddy(&buddy);
    spin.SetRange(0, 10, 1e-9);
    // One step from 10 is 10.000000001, which needs nine decimals. With fewer, the buddy's text
    // would round back to 10 and the excess could not be read from it.
    spin.precision = 10;
    buddy.setText(QStringLiteral("10"));
    spin.Step(+1);
    EXPECT_GT(spin.GetValue(), 10.0);
}

TEST(DecimalSpin, ValueIsTheLeadingNumberOfTheText)
{
    QLineEdit buddy;
    CDecimalSpinCtrl spin;
    spin.SetBuddy(&buddy);
    // The C library's strtod would accept nan, inf and 0x1A as numbers; here the first two count
    // as 0, and 0x1A stops at the x.
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5},
        {" 3 mm", 3},
        {"", 0},
        {"nan", 0},
        {"inf", 0},
        {"0x1A", 0},
        {"-2", -2},
    };
    for (const auto& [text, value] : cases) {
        buddy.setText(QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(value, spin.GetValue()) << text;
    }
}

struct FormatCase {
    int precision;
    bool trim;
    double value;
    QString text;
};

class SpinFormat : public testing::TestWithParam<FormatCase> { };

TEST_P(SpinFormat, Formats)
{
    CDecimalSpinCtrl spin;
    spin.precision = GetParam().precision;
    spin.trimZeros = GetParam().trim;
    EXPECT_EQ(GetParam().text, spin.FormatValue(GetParam().value));
}

// Without trimming, precision is the count of decimals, so 3 becomes 3.00; trimming drops the
// zeros and the bare point. The zero in the exponent of 1e+20 must survive trimming.
INSTANTIATE_TEST_SUITE_P(Table, SpinFormat,
    testing::Values(FormatCase {2, true, 2.5, "2.5"}, FormatCase {2, true, 3, "3"}, FormatCase {2, false, 2.5, "2.50"},
        FormatCase {2, false, 3, "3.00"}, FormatCase {2, true, 1e20, "1e+20"}, FormatCase {2, false, 1e20, "1.00e+20"},
        FormatCase {-1, true, 0.25, "0.25"}));

TEST(NumericEdit, FilterKeepsOneSignedNumber)
{
    // The letter, the second point and the minus after digits are dropped, and the digits around
    // them close up.
    EXPECT_EQ(QStringLiteral("12.345"), CNumericEdit::FilterText(QStringLiteral("12a.3.4-5")));
    EXPECT_EQ(QStringLiteral("-7"), CNumericEdit::FilterText(QStringLiteral("-7")));
    // Digits of other scripts would later read as no number at all.
    EXPECT_EQ(QStringLiteral("12"), CNumericEdit::FilterText(QString::fromUtf8("1\u0663\u05D02")));

    CNumericEdit edit;
    // Text set by code passes through the same filter as typed keys.
    edit.setText(QStringLiteral("12a.3.4-5"));
    EXPECT_EQ(QStringLiteral("12.345"), edit.text());
}

TEST(NumericEdit, TypingRefusesASecondPointAndDigitsBeforeTheSign)
{
    CNumericEdit edit;
    edit.m_bAllowDecimal = true;
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("1.5.2"));
    EXPECT_EQ(QStringLiteral("1.52"), edit.text());

    edit.selectAll();
    // The minus replaces the whole selection, so it stands first and is accepted.
    QTest::keyClicks(&edit, QStringLiteral("-3"));
    EXPECT_EQ(QStringLiteral("-3"), edit.text());
    // A 9 typed here would give 9-3, so the key is refused.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("9"));
    EXPECT_EQ(QStringLiteral("-3"), edit.text());

    // Without m_bAllowDecimal even the first point is refused, and 4.2x becomes 42.
    CNumericEdit whole;
    whole.show();
    QTest::keyClicks(&whole, QStringLiteral("4.2x"));
    EXPECT_EQ(QStringLiteral("42"), whole.text());
}

TEST(NumericEdit, ExpressionIsEvaluatedWhenTheFocusLeaves)
{
    QWidget window;
    auto* edit = new CNumericEdit(&window);
    auto* other = new QLineEdit(&window);
    // In this mode setText must let operators and letters stand, or 2+x could not stay as typed.
    edit->m_bExpression = true;
    window.show();
    QApplication::setActiveWindow(&window);

    // An amount as it is stored, to the cent; a plain number of it, and what
    // reads as no amount, stay as typed.
    for (const auto& [typed, shown] : {std::pair {"2+3*4", "14.00"}, {"10/4", "2.50"}, {"100/3", "33.33"},
             {"12.345", "12.35"}, {"12.5", "12.5"}, {"-7", "-7"}, {"7/0", "7/0"}, {"2+x", "2+x"}, {"5-5", "5-5"}}) {
        // The edit must hold the focus first, or moving it to the other field would send no
        // focus-out event.
        edit->setFocus();
        edit->setText(QString::fromLatin1(typed));
        other->setFocus();
        // The sum 10/4 is written with two decimals as 2.50, while the plain 12.5 stays. 5-5 comes
        // to 0 and is left alone, like 7/0.
        EXPECT_EQ(QString::fromLatin1(shown), edit->text()) << typed;
    }
}

// A window whose own part hears its number edit, as the payment window
// updates its receipt boxes from the amount typed.
class AmountWindow : public Dialog {
public:
    AmountWindow() : Dialog(0, false)
    {
        amount = new CNumericEdit(body());
        amount->m_bAllowDecimal = true;
        amount->m_bExpression = true;
        // Qt cuts these connections in QObject's own destructor, which runs after those of
        // AmountWindow, Dialog and QWidget. A signal sent in between still calls heard().
        connect(amount, &QLineEdit::textChanged, this, [this] { heard(); });
        connect(amount, &QLineEdit::editingFinished, this, [this] { heard(); });
    }
    ~AmountWindow() override { gone = true; }
    // Uses static members only, because it may run when the AmountWindow part of the object is
    // already destroyed.
    void heard() const { heardWhileDestroyed += gone ? 1 : 0; }

    CNumericEdit* amount;
    static inline bool gone = false;
    static inline int heardWhileDestroyed = 0;
};

// QDialog's destructor hides a window still shown once the classes built on
// it are gone; the focus leaving the edit then had the edit rewrite "." as
// "0" and tell the rest of a window that no longer was.
TEST(NumericEdit, AWindowDestroyedWhileShownHearsNothingFromItsEdit)
{
    for (const char* typed : {".", "2+3", "7"}) {
        SCOPED_TRACE(typed);
        // The statics outlive each window, so every pass has to start them afresh.
        AmountWindow::gone = false;
        AmountWindow::heardWhileDestroyed = 0;
        auto window = std::make_unique<AmountWindow>();
        window->Create();
        QApplication::setActiveWindow(window.get());
        window->amount->setFocus();
        QTest::keyClicks(window->amount, QString::fromLatin1(typed));
        // Without the focus in the edit, the destruction would cause no focus change and the count
        // of 0 would prove nothing.
        ASSERT_TRUE(window->amount->hasFocus());
        window.reset();
        EXPECT_TRUE(AmountWindow::gone);
        EXPECT_EQ(AmountWindow::heardWhileDestroyed, 0);
    }
}

} // namespace
