/*
 * Walks the element tree for visitors, where the order given at construction decides whether
 * OnGroup runs before the children, after them or without them.
 */
#include "rtf/RtfElementVisitor.h"

#include "rtf/RtfElement.h"

namespace RtfConversionTools {

void RtfElementVisitorBase::VisitGroup(const RtfGroup& group)
{
    switch (order_) {
    case RtfVisitOrder::ChildrenFirst:
        VisitChildren(group);
        OnGroup(group);
        break;
    case RtfVisitOrder::GroupFirst:
        OnGroup(group);
        VisitChildren(group);
        break;
    // The children are not entered here; an OnGroup that wants them has to call VisitChildren.
    case RtfVisitOrder::GroupOnly:
        OnGroup(group);
        break;
    }
}

void RtfElementVisitorBase::VisitChildren(const RtfGroup& group)
{
    for (const auto& child : group.contents())
        child->Accept(*this);
}

} // namespace RtfConversionTools
