// Arithmetic typed into number fields ("2+3*4", "(2+3)*4"): a tokenizer and a
// recursive-descent parser over + - * / and parentheses.
#pragma once

#include <QString>

#include <memory>

namespace MathExpressions {

enum TokenType { TokenOperation = 0, TokenNumber = 1, TokenOpen = 2, TokenClose = 3, TokenEnd = 4 };
enum Operator { OpAdd = 0, OpSubtract = 1, OpMultiply = 2, OpDivide = 3 };

class MathToken {
public:
    explicit MathToken(int type) : type_(type) { }
    virtual ~MathToken() = default;
    void SetType(int type) { type_ = type; }
    int GetType() const { return type_; }

private:
    int type_;
};

class MathTokenNumber : public MathToken {
public:
    explicit MathTokenNumber(double value) : MathToken(TokenNumber), value_(value) { }
    void SetValue(double value) { value_ = value; }
    double GetValue() const { return value_; }

private:
    double value_;
};

class MathTokenOperation : public MathToken {
public:
    explicit MathTokenOperation(int op) : MathToken(TokenOperation), op_(op) { }
    void SetOperator(int op) { op_ = op; }
    int GetOperator() const { return op_; }

private:
    int op_;
};

using MathTokenPtr = std::shared_ptr<MathToken>;

class MathTokenizer {
public:
    explicit MathTokenizer(QString text);

    // An empty pointer means a character that no token begins with.
    MathTokenPtr NextToken();
    void PushBack() { pushedBack_ = true; }

    bool ParseSum(double& value);
    bool ParseProduct(double& value);
    bool ParsePrimary(double& value);

private:
    MathTokenPtr readToken();
    MathTokenPtr readNumber();

    QString text_;
    MathTokenPtr current_;
    int pos_ = 0;
    bool pushedBack_ = false;
    bool anyRead_ = false;
    int depth_ = 0; // parentheses open around the current primary
};

// The decimal character of the user's locale, read once.
QChar DecimalCharacter();
// 0 to 9 only: other scripts' digits would be read as nothing.
inline bool IsAsciiDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// Value of the whole text; false for anything but one complete expression,
// and for a result that is not a finite number (division by zero).
double Evaluate(const QString& text, bool& success);

} // namespace MathExpressions
