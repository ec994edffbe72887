/*
 * Dresses popup menus, draws them and answers their mnemonics. A filter on the application catches
 * a menu as it is polished; if the active window has opted in, PrepareMenu copies that window's
 * highlight colour to the menu and its popups and gives them the one shared style. From then on
 * QMenu asks this style for sizes and drawing, and itemOf turns each item request into a
 * CMenuItemST that measures or draws itself. The same filter takes printable keys pressed in a
 * dressed menu.
 */
#include "ui/CWndMenuST.h"

#include "platform/CDC.h"
#include "ui/CMenu.h"
#include "ui/CMenuItemST.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

namespace {

// SetHighlight sets this on a window, and PrepareMenu copies it to the menus.
constexpr const char* kHighlightProperty = "menuHighlight";
constexpr int kFrameWidth = 3;
constexpr int kLabelExtra = 42; // indent before the label, margin after the accelerator column
// The desktop widens every owner-drawn item by the width of a check mark,
// which keeps the accelerator column clear of the longest label.
constexpr int kCheckMarkWidth = 15;

bool hookInstalled = false;

CMenuItemST itemOf(const QStyleOptionMenuItem& option, const QAction* action)
{
    // sizeFromContents has no action to pass, so there the option's own flags decide alone.
    const UINT state = action ? CMenu::stateOf(action) : 0;
    CMenuItemST item;
    item.text = option.text;
    item.image = option.icon;
    item.separator = option.menuItemType == QStyleOptionMenuItem::Separator;
    item.marked = option.checked || (state & MF_CHECKED);
    item.radio = option.checkType == QStyleOptionMenuItem::Exclusive || (state & MFT_RADIOCHECK);
    item.isDefault = option.menuItemType == QStyleOptionMenuItem::DefaultItem || (state & MF_DEFAULT);
    item.disabled = !(option.state & QStyle::State_Enabled);
    item.opensPopup = option.menuItemType == QStyleOptionMenuItem::SubMenu;
    item.rightToLeft = option.direction == Qt::RightToLeft;
    return item;
}

} // namespace

// QWidget::setStyle does not take ownership, so the application owns the style; it must exist
// before the first call of instance().
CWndMenuST::CWndMenuST() { setParent(qApp); }

CWndMenuST* CWndMenuST::instance()
{
    static CWndMenuST* style = new CWndMenuST;
    return style;
}

void CWndMenuST::InstallHook()
{
    if (hookInstalled)
        return;
    hookInstalled = true;
    qApp->installEventFilter(instance());
}

bool CWndMenuST::isOptedIn(const QWidget* window)
{
    return window && window->window()->property(kWindowProperty).toInt() != 0;
}

bool CWndMenuST::isDressed(const QMenu* menu) { return menu && menu->style() == instance(); }

void CWndMenuST::SetHighlight(QWidget* window, MenuHighlight highlight)
{
    // PrepareMenu reads the property from the top-level window, so pass that one and not a child.
    // An invalid QVariant removes the property, which keeps black (0) distinct from having no own
    // colour.
    window->setProperty(kHighlightProperty, highlight.useOwn ? QVariant(uint(highlight.color)) : QVariant());
}

COLORREF CWndMenuST::highlightOf(const QMenu* menu)
{
    const QVariant own = menu ? menu->property(kHighlightProperty) : QVariant();
    return own.isValid() ? COLORREF(own.toUInt()) : GetSysColor(COLOR_HIGHLIGHT);
}

void CWndMenuST::PrepareMenu(QMenu* menu, QWidget* owner, bool enable, bool /*menuBar*/)
{
    if (!enable || !menu)
        return;
    InstallHook();
    // Copied at this moment: a later SetHighlight reaches the menu when it is prepared again.
    menu->setProperty(kHighlightProperty, owner ? owner->window()->property(kHighlightProperty) : QVariant());
    if (menu->style() != instance())
        menu->setStyle(instance());
    for (QAction* action : menu->actions())
        if (QMenu* popup = action->menu())
            PrepareMenu(popup, owner, enable, false);
}

LRESULT CWndMenuST::OnMenuChar(QChar typed, UINT flags, const QMenu* menu)
{
    constexpr UINT MF_SYSMENU = 0x2000;
    if ((flags != 0 && (!(flags & MF_POPUP) || (flags & MF_SYSMENU))) || !menu)
        return 0;
    const QChar wanted = typed.toUpper();
    const QList<QAction*> actions = menu->actions();
    // Positions count separators too, as executeMnemonic looks the answer up in the same list. Of
    // two items with one mnemonic the first wins.
    for (qsizetype position = 0; position < actions.size(); ++position) {
        CMenuItemST item;
        item.text = actions[position]->text();
        const QString label = item.GetLabel().toUpper();
        // An ampersand right after another is a literal one: in "A&&B &C" typing B finds nothing
        // and typing C matches. For a label under two characters k starts below zero, so it must
        // stay signed.
        for (qsizetype k = label.size() - 2; k >= 0; --k)
            if (label[k] == QLatin1Char('&') && label[k + 1] == wanted && (k == 0 || label[k - 1] != QLatin1Char('&')))
                return MNC_EXECUTE << 16 | LRESULT(position);
    }
    // Position 3 answers 0x20003 and position 0 answers 0x20000, so 0 is free to mean no match.
    return 0;
}

bool CWndMenuST::executeMnemonic(QMenu* menu, QChar typed)
{
    const LRESULT answer = OnMenuChar(typed, MF_POPUP, menu);
    if (answer == 0)
        return true; // no item has it: the key is dropped
    QAction* action = menu->actions().value(LOWORD(answer));
    menu->setActiveAction(action);
    // On Return QMenu itself runs the item or opens its popup. This event carries no text, so
    // eventFilter lets it pass instead of taking it for a mnemonic.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    return true;
}

bool CWndMenuST::eventFilter(QObject* watched, QEvent* event)
{
    QMenu* menu = qobject_cast<QMenu*>(watched);
    if (!menu)
        return false;
    // Polish reaches a menu before it is first shown. Returning false lets the menu handle the
    // event as well.
    if (event->type() == QEvent::Polish && !isDressed(menu) && isOptedIn(QApplication::activeWindow())) {
        PrepareMenu(menu, QApplication::activeWindow(), true, false);
        return false;
    }
    if (event->type() == QEvent::KeyPress && isDressed(menu)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Arrows, Return and Escape carry no printable text and go on to QMenu; a space does count
        // and is looked up like a letter.
        if (plain && key->text().size() == 1 && key->text()[0].isPrint())
            return executeMnemonic(menu, key->text()[0]);
    }
    return false;
}

void CWndMenuST::paintFrame(QPainter* painter, const QRect& outline)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(qColorFrom(GetSysColor(COLOR_3DDKSHADOW)));
    // A one-pixel pen draws a rectangle one pixel past its width and height, hence the extra -1 at
    // the far sides. The three nested rings add up to kFrameWidth.
    painter->drawRect(outline.adjusted(0, 0, -1, -1));
    painter->setPen(qColorFrom(CMenuItemST::menuColor()));
    painter->drawRect(outline.adjusted(1, 1, -2, -2));
    painter->drawRect(outline.adjusted(2, 2, -3, -3));
    painter->restore();
}

void CWndMenuST::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
        painter->fillRect(option->rect, qColorFrom(CMenuItemST::menuColor()));
        return;
    case PE_FrameMenu:
        paintFrame(painter, option->rect);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CWndMenuST::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* menuOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, qColorFrom(CMenuItemST::menuColor()));
        return;
    }
    if (element != CE_MenuItem || !menuOption) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // Finds the action by position, as the option does not name it; its CMenu state adds to the
    // option's flags.
    const QAction* action = menu ? menu->actionAt(option->rect.center()) : nullptr;
    const CMenuItemST item = itemOf(*menuOption, action);
    UINT states = 0;
    if (option->state & State_Selected)
        states |= CMenuItemST::Selected;
    // Asked of the base style, so mnemonic underlines follow its setting.
    if (!baseStyle()->styleHint(SH_UnderlineShortcut, option, widget))
        states |= CMenuItemST::NoAccel;
    painter->save();
    CDC dc(painter);
    dc.SelectFont(menuOption->font);
    item.Draw(dc, option->rect, states, highlightOf(menu));
    painter->restore();
}

QSize CWndMenuST::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* menuOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !menuOption)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const int fontHeight = QFontMetrics(menuOption->font).height();
    // Width 1 keeps a separator from widening the menu.
    if (menuOption->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(1, CMenuItemST::separatorHeight(fontHeight));
    const CMenuItemST item = itemOf(*menuOption, nullptr);
    // Lends a context to measure text in; nothing is drawn on it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC dc(&scratch, CDC::Mode::MeasureOnly);
    dc.SelectFont(menuOption->font);
    // A measured label of 100 makes the item 100 + 42 + 15 = 157 wide.
    return QSize(item.MeasureLabel(dc) + kLabelExtra + kCheckMarkWidth, CMenuItemST::itemHeight(fontHeight));
}

int CWndMenuST::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return kFrameWidth;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 0;
    case PM_SmallIconSize:
        return 16;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int CWndMenuST::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_Menu_AllowActiveAndDisabled:
    case SH_Menu_MouseTracking:
        return 1;
    case SH_Menu_FlashTriggeredItem:
    case SH_Menu_FadeOutOnHide:
    // Off, together with activation by space, because eventFilter handles typed characters itself.
    case SH_Menu_KeyboardSearch:
    case SH_Menu_SpaceActivatesItem:
    case SH_Menu_SupportsSections:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
