// The element tree that the RTF reader builds: groups, control words (tags)
// and runs of already decoded Unicode text.
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace RtfConversionTools {

class IRtfElementVisitor;

enum class RtfElementKind { Tag = 0, Group = 1, Text = 2 };

class RtfElement {
public:
    virtual ~RtfElement() = default;
    RtfElement(const RtfElement&) = delete;
    RtfElement& operator=(const RtfElement&) = delete;

    RtfElementKind kind() const { return kind_; }

    // True for this very element, or for one of the same class that IsEqual holds for.
    bool Equals(const RtfElement& other) const;
    virtual bool IsEqual(const RtfElement& other) const = 0;
    virtual void Accept(IRtfElementVisitor& visitor) const = 0;

protected:
    explicit RtfElement(RtfElementKind kind) : kind_(kind) { }

private:
    RtfElementKind kind_;
};

class RtfTag : public RtfElement {
public:
    // valueText is the parameter as written ("-720"), empty when there is none.
    RtfTag(const QString& name, const QString& valueText);

    const QString& fullName() const { return fullName_; }
    const QString& name() const { return name_; }
    const QString& valueText() const { return valueText_; }
    // The parameter as a 32-bit number; -1 when there is none or it does not fit.
    int value() const { return value_; }
    bool hasValue() const { return !valueText_.isEmpty(); }

    bool IsEqual(const RtfElement& other) const override;
    void Accept(IRtfElementVisitor& visitor) const override;

private:
    QString fullName_;
    QString name_;
    QString valueText_;
    int value_;
};

class RtfText : public RtfElement {
public:
    explicit RtfText(const QString& text);

    const QString& text() const { return text_; }

    bool IsEqual(const RtfElement& other) const override;
    void Accept(IRtfElementVisitor& visitor) const override;

private:
    QString text_;
};

// The children of a group, in document order; owns them.
class RtfElementCollection {
public:
    void Add(std::unique_ptr<RtfElement> element) { items_.push_back(std::move(element)); }
    int Count() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const RtfElement& operator[](int index) const { return *items_[size_t(index)]; }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<RtfElement>> items_;
};

class RtfGroup : public RtfElement {
public:
    RtfGroup();
    ~RtfGroup() override;

    const RtfElementCollection& contents() const { return contents_; }
    RtfElementCollection& contents() { return contents_; }

    // The destination word: the first tag's name, or the second's after "\*";
    // empty when the group does not begin with a tag.
    QString GetDestination() const;
    bool IsExtensionDestination() const;

    bool IsEqual(const RtfElement& other) const override;
    void Accept(IRtfElementVisitor& visitor) const override;

private:
    RtfElementCollection contents_;
};

} // namespace RtfConversionTools
