/*
 * Builds and compares the nodes of the element tree and hands a node to the visitor method for its
 * class. Equals compares the classes first and leaves the content to IsEqual; for groups that
 * leads back to Equals for the children, so a whole subtree is compared. The constructors of tags
 * and texts refuse a null string but accept an empty one.
 */
#include "rtf/RtfElement.h"

#include "rtf/RtfElementVisitor.h"
#include "rtf/RtfException.h"

#include <typeinfo>

namespace RtfConversionTools {

bool RtfElement::Equals(const RtfElement& other) const
{
    return &other == this || (typeid(other) == typeid(*this) && IsEqual(other));
}

// "-720" gives -720, while "4294967296" does not fit and gives -1. As "-1" also gives -1, hasValue
// is the way to tell whether a parameter was written.
static int parameterValue(const QString& valueText)
{
    bool ok = false;
    const int value = valueText.toInt(&ok, 10);
    return ok ? value : -1;
}

RtfTag::RtfTag(const QString& name, const QString& valueText)
    : RtfElement(RtfElementKind::Tag), fullName_(name + valueText), name_(name), valueText_(valueText),
      value_(valueText.isEmpty() ? -1 : parameterValue(valueText))
{
    if (name.isNull())
        throw RtfException("argument [name] is NULL");
}

bool RtfTag::IsEqual(const RtfElement& other) const
{
    auto* tag = dynamic_cast<const RtfTag*>(&other);
    // Compares the parameter as written, not as a number: "b0" and "b00" are different tags though
    // both have the value 0.
    return tag && tag->fullName_ == fullName_;
}

void RtfTag::Accept(IRtfElementVisitor& visitor) const { visitor.VisitTag(*this); }

RtfText::RtfText(const QString& text) : RtfElement(RtfElementKind::Text), text_(text)
{
    if (text.isNull())
        throw RtfException("argument [text] is NULL");
}

bool RtfText::IsEqual(const RtfElement& other) const
{
    auto* text = dynamic_cast<const RtfText*>(&other);
    return text && text->text_ == text_;
}

void RtfText::Accept(IRtfElementVisitor& visitor) const { visitor.VisitText(*this); }

RtfGroup::RtfGroup() : RtfElement(RtfElementKind::Group) { }

RtfGroup::~RtfGroup() = default;

QString RtfGroup::GetDestination() const
{
    if (contents_.IsEmpty() || contents_[0].kind() != RtfElementKind::Tag)
        return {};
    // The cast relies on the kind check above, as the constructors tie each kind to its class.
    const auto& first = static_cast<const RtfTag&>(contents_[0]);
    // A group starting with the tags "*" and "generator" gives "generator"; when no tag follows
    // the "*", the result is "*" itself.
    if (first.name() == u"*" && contents_.Count() > 1 && contents_[1].kind() == RtfElementKind::Tag)
        return static_cast<const RtfTag&>(contents_[1]).name();
    return first.name();
}

bool RtfGroup::IsExtensionDestination() const
{
    return !contents_.IsEmpty() && contents_[0].kind() == RtfElementKind::Tag
        && static_cast<const RtfTag&>(contents_[0]).name() == u"*";
}

bool RtfGroup::IsEqual(const RtfElement& other) const
{
    // Groups compare by their children, element by element.
    auto* group = dynamic_cast<const RtfGroup*>(&other);
    // With equal counts, the loop can use one index for both groups.
    if (!group || group->contents_.Count() != contents_.Count())
        return false;
    for (int i = 0; i < contents_.Count(); ++i) {
        if (!contents_[i].Equals(group->contents_[i]))
            return false;
    }
    return true;
}

void RtfGroup::Accept(IRtfElementVisitor& visitor) const { visitor.VisitGroup(*this); }

} // namespace RtfConversionTools
