// Visitors of the element tree: the interface, and a base for the small
// builders that each collect one kind of group.
#pragma once

namespace RtfConversionTools {

class RtfTag;
class RtfGroup;
class RtfText;

class IRtfElementVisitor {
public:
    virtual ~IRtfElementVisitor() = default;
    virtual void VisitTag(const RtfTag& tag) = 0;
    virtual void VisitGroup(const RtfGroup& group) = 0;
    virtual void VisitText(const RtfText& text) = 0;
};

enum class RtfVisitOrder { GroupOnly = 0, ChildrenFirst = 1, GroupFirst = 2 };

class RtfElementVisitorBase : public IRtfElementVisitor {
public:
    explicit RtfElementVisitorBase(RtfVisitOrder order) : order_(order) { }

    void VisitTag(const RtfTag& tag) override { OnTag(tag); }
    void VisitGroup(const RtfGroup& group) override;
    void VisitText(const RtfText& text) override { OnText(text); }

protected:
    virtual void OnTag(const RtfTag&) { }
    virtual void OnGroup(const RtfGroup&) { }
    virtual void OnText(const RtfText&) { }

    // Lets every child of the group accept this visitor.
    void VisitChildren(const RtfGroup& group);

private:
    RtfVisitOrder order_;
};

} // namespace RtfConversionTools
