/*
 * Evaluates a typed expression such as "2+3*4" by recursive descent, computing while it reads and
 * building no tree. Evaluate starts ParseSum, which calls ParseProduct for its operands, which
 * calls ParsePrimary, which returns to ParseSum for a parenthesis. They share the tokenizer's
 * position and one pushed-back token, so the token that ends one level is read again by its
 * caller. A null token stands for unreadable input and fails the parse.
 */
#include "ui/MathExpressions.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace MathExpressions {

// Read from the system locale on the first call and kept, so a later locale change has no effect.
QChar DecimalCharacter()
{
    static const QChar decimal = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? QLatin1Char('.') : point.at(0);
    }();
    return decimal;
}

MathTokenizer::MathTokenizer(QString text) : text_(std::move(text)) { }

MathTokenPtr MathTokenizer::readNumber()
{
    const QChar decimal = DecimalCharacter();
    const int start = pos_;
    while (pos_ < text_.size() && (IsAsciiDigit(text_[pos_]) || text_[pos_] == decimal))
        ++pos_;
    QString number = text_.mid(start, pos_ - start);
    // "1.2.3" is a slip, not 1.2; a lone "." is no number at all, not 0.
    if (number.count(decimal) > 1 || number.size() == number.count(decimal))
        return {};
    number.replace(decimal, QLatin1Char('.'));
    return std::make_shared<MathTokenNumber>(std::strtod(number.toLatin1().constData(), nullptr));
}

MathTokenPtr MathTokenizer::readToken()
{
    const int start = pos_;
    while (pos_ < text_.size() && text_[pos_] == QLatin1Char(' '))
        ++pos_;
    // The end token comes only when no blank was skipped on the way: "1+2" ends properly, while
    // "1+2 " yields a null token and is refused.
    if (pos_ >= text_.size())
        return pos_ == start ? std::make_shared<MathToken>(TokenEnd) : MathTokenPtr();

    const QChar ch = text_[pos_];
    if (IsAsciiDigit(ch) || ch == DecimalCharacter())
        return readNumber();
    ++pos_;
    switch (ch.unicode()) {
    case '(':
        return std::make_shared<MathToken>(TokenOpen);
    case ')':
        return std::make_shared<MathToken>(TokenClose);
    case '+':
        return std::make_shared<MathTokenOperation>(OpAdd);
    case '-':
        return std::make_shared<MathTokenOperation>(OpSubtract);
    case '*':
        return std::make_shared<MathTokenOperation>(OpMultiply);
    case '/':
        return std::make_shared<MathTokenOperation>(OpDivide);
    default:
        return {};
    }
}

// current_ keeps the last token handed out, so a push-back can return just that one.
MathTokenPtr MathTokenizer::NextToken()
{
    if (pushedBack_) {
        pushedBack_ = false;
        return current_;
    }
    const bool atStart = !anyRead_;
    anyRead_ = true;
    MathTokenPtr token = readToken();
    // A sign is folded into the number only at the very start of the text.
    if (atStart && token && token->GetType() == TokenOperation) {
        const int op = static_cast<MathTokenOperation&>(*token).GetOperator();
        if (op == OpAdd || op == OpSubtract) {
            const int afterSign = pos_;
            MathTokenPtr next = readToken();
            if (next && next->GetType() == TokenNumber) {
                auto& number = static_cast<MathTokenNumber&>(*next);
                if (op == OpSubtract)
                    number.SetValue(-number.GetValue());
                token = next;
            } else {
                // Rewinds to just after the sign, so the token read ahead is read again. In "-(2)"
                // the minus stays an operation, which ParsePrimary refuses.
                pos_ = afterSign;
            }
        }
    }
    current_ = token;
    return token;
}

namespace {

bool isOperation(const MathTokenPtr& token, int first, int second, int& op)
{
    if (!token || token->GetType() != TokenOperation)
        return false;
    op = static_cast<const MathTokenOperation&>(*token).GetOperator();
    return op == first || op == second;
}

} // namespace

// Folds from the left, so "10-4-3" is 6, then 3. Any other token, such as a closing parenthesis or
// the end, is pushed back for the caller to judge.
bool MathTokenizer::ParseSum(double& value)
{
    if (!ParseProduct(value))
        return false;
    for (;;) {
        MathTokenPtr token = NextToken();
        if (!token)
            return false;
        int op = 0;
        if (!isOperation(token, OpAdd, OpSubtract, op)) {
            PushBack();
            return true;
        }
        double rhs = 0;
        if (!ParseProduct(rhs))
            return false;
        value = op == OpAdd ? value + rhs : value - rhs;
    }
}

// Finishes its products before ParseSum adds: "2+3*4" gives 2 + 12. "1/0" is not stopped here; it
// becomes infinity, which Evaluate's finite check refuses.
bool MathTokenizer::ParseProduct(double& value)
{
    if (!ParsePrimary(value))
        return false;
    for (;;) {
        MathTokenPtr token = NextToken();
        if (!token)
            return false;
        int op = 0;
        if (!isOperation(token, OpMultiply, OpDivide, op)) {
            PushBack();
            return true;
        }
        double rhs = 0;
        if (!ParsePrimary(rhs))
            return false;
        value = op == OpMultiply ? value * rhs : value / rhs;
    }
}

bool MathTokenizer::ParsePrimary(double& value)
{
    MathTokenPtr token = NextToken();
    if (!token)
        return false;
    if (token->GetType() == TokenNumber) {
        value = static_cast<const MathTokenNumber&>(*token).GetValue();
        return true;
    }
    // Pasted text with thousands of parentheses must not run the stack out.
    constexpr int deepestNesting = 100;
    if (token->GetType() != TokenOpen || depth_ >= deepestNesting)
        return false;
    ++depth_;
    const bool inner = ParseSum(value);
    // Lowered before the result is checked, so depth_ counts only parentheses still open, not
    // those side by side as in "(1)+(2)".
    --depth_;
    if (!inner)
        return false;
    MathTokenPtr close = NextToken();
    return close && close->GetType() == TokenClose;
}

// The returned value counts only when success is true: "2+3)" returns 5 with success false,
// because the leftover parenthesis is not the end token.
double Evaluate(const QString& text, bool& success)
{
    int start = 0;
    // Tabs and line breaks are skipped only here, at the front; readToken skips spaces alone and
    // refuses them further on.
    while (start < text.size() && QStringView(u"\t\n\r ").contains(text[start]))
        ++start;
    MathTokenizer tokenizer(text.mid(start));
    double value = 0;
    success = false;
    if (!tokenizer.ParseSum(value))
        return value;
    MathTokenPtr end = tokenizer.NextToken();
    success = end && end->GetType() == TokenEnd && std::isfinite(value);
    return value;
}

} // namespace MathExpressions
