/*
 * Turns a numbered template into Qt widgets and lets callers read, change and watch them by
 * number. Signals and filtered events become a pair of control number and code, which Dispatch
 * looks up in the handler map. Helpers that alter contents or selection raise one shared counter,
 * and the signal lambdas and focus hooks stay quiet while it is above zero. CreateControls has to
 * run before number lookups can succeed; until then the helpers find no control and return their
 * neutral values.
 */
#include "framework/widgets/DialogBase.h"

#include "framework/widgets/DataExchange.h"
#include "framework/widgets/DialogUnits.h"
#include "framework/widgets/DropList.h"
#include "framework/widgets/ResIcon.h"
#include "resources/DialogTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using T = CDialogTemplate;

// Watches the controls of one window for focus changes and the keys that a
// dialog handles itself (Enter, Escape, F1), and is the context of every
// signal connection, so that destroying it silences the controls.
class CControlEvents : public QObject {
  public:
    // The owner holds this object in a unique_ptr and resets it in its destructor, so the raw back
    // pointer stays valid while events can arrive.
    explicit CControlEvents(CDialogBase* owner) : m_pOwner(owner) {}

    // Returning true swallows the event. Focus events go on to the control after the owner has
    // heard of them, since the widget still needs them for its own state.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        switch (e->type()) {
        case QEvent::FocusIn: {
            const int id = m_pOwner->GetDlgCtrlIdOf(w);
            if (id)
                m_pOwner->OnFocusIn(id);
            break;
        }
        case QEvent::FocusOut: {
            auto* fe = static_cast<QFocusEvent*>(e);
            const int id = m_pOwner->GetDlgCtrlIdOf(w);
            // A menu opening does not take the focus from the control.
            if (id && fe->reason() != Qt::PopupFocusReason &&
                fe->reason() != Qt::MenuBarFocusReason)
                m_pOwner->OnFocusOut(id, QApplication::focusWidget(),
                                     fe->reason() == Qt::MouseFocusReason);
            break;
        }
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            const int key = ke->key();
            // Only Ctrl and Alt are masked out, because Enter on the number pad carries a keypad
            // modifier and must count too. A multi-line edit keeps Enter for its line breaks.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                !qobject_cast<QPlainTextEdit*>(w)) {
                m_pOwner->OnEnterKey();
                // Swallowed even when no button gets pressed, so that neither the control nor
                // QDialog acts on the same Enter.
                return true;
            }
            if (key == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier) {
                m_pOwner->OnEscapeKey();
                // Passing it on would let QDialog call reject and cancel a second time.
                return true;
            }
            if (key == Qt::Key_F1 && ke->modifiers() == Qt::NoModifier) {
                m_pOwner->OnHelpKey();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    CDialogBase* m_pOwner;
};

namespace {

// Counts a change made by the program, so that it sends no notification.
class CQuiet {
  public:
    // A counter rather than a flag lets these nest: UpdateData raises it to 1, a SetDlgItemText
    // inside raises it to 2 and drops it back to 1, and the silence lasts until UpdateData
    // returns.
    explicit CQuiet(int& n) : m_n(n) { ++m_n; }
    ~CQuiet() { --m_n; }
    CQuiet(const CQuiet&) = delete;
    CQuiet& operator=(const CQuiet&) = delete;

  private:
    int& m_n;
};

// The explicit length keeps any zero bytes within the text.
QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
std::string S(const QString& s) {
    return s.toUtf8().toStdString();
}

} // namespace

// An unknown number leaves the template null, which CreateControls checks. The event object merely
// stores the pointer here, so passing it during construction is fine.
CDialogBase::CDialogBase(int nTemplate)
    : m_nTemplate(nTemplate), m_pTemplate(FindDialogTemplate(nTemplate)),
      m_pEvents(std::make_unique<CControlEvents>(this)) {}

CDialogBase::~CDialogBase() {
    // The controls outlive this part of the object (the widget base is
    // destroyed later): cut every connection and event filter now.
    m_pEvents.reset();
}

void CDialogBase::DoDataExchange(CDataExchange&) {}

bool CDialogBase::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    // Silence covers both directions, so a focus move made while fields are being validated sends
    // no KillFocus or SetFocus either.
    CQuiet quiet(m_nSilent);
    DoDataExchange(dx);
    return !dx.Failed();
}

// Template order matters: it decides how radio buttons are grouped, the order of creation that Tab
// follows, and which control wins when a number occurs twice. Without a template the host is still
// recorded, but no control is made and the returned size is invalid.
QSize CDialogBase::CreateControls(QWidget* host) {
    m_pHost = host;
    if (!m_pTemplate)
        return {};
    const QFont font = CDialogUnits::TemplateFont(m_pTemplate->font, m_pTemplate->pointSize);
    host->setFont(font);
    const CDialogUnits du(font);
    const int editHeight = du.Y(12);

    QButtonGroup* group = nullptr;
    int groupIndex = -1;
    bool lastWasRadio = false;
    std::vector<QWidget*> groupBoxes;
    std::vector<QButtonGroup*> radioGroups;
    CControlEvents* ev = m_pEvents.get();

    for (const T::Item& item : m_pTemplate->items) {
        QRect r = du.ToPixels(item.x, item.y, item.cx, item.cy);
        QWidget* w = nullptr;
        const int id = item.nID;
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        int radioGroup = -1;
        // The notifications of the user's own actions; the program's changes are silent.
        const auto byUser = [this, id](Notify code) {
            // The counter is read when the signal fires, not when it is connected. Number and code
            // are captured by value because they must outlive this loop.
            return [this, id, code] {
                if (!m_nSilent)
                    Dispatch(id, code);
            };
        };
        const auto edited = [this, id] {
            if (!m_nSilent) {
                Dispatch(id, Update);
                Dispatch(id, Change);
            }
        };
        switch (item.kind) {
        case T::LText:
        case T::RText:
        case T::CText: {
            auto* l = new QLabel(text, host);
            Qt::Alignment a = item.kind == T::LText   ? Qt::AlignLeft
                              : item.kind == T::RText ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
            l->setAlignment(a | Qt::AlignTop);
            // A label as tall as one line of the template's font (8 units)
            // keeps its text on that line: words wrapped onto a second line
            // would be hidden below it.
            l->setWordWrap(item.cy >= 16);
            // Keeps Qt from treating a text that looks like markup as rich text.
            l->setTextFormat(Qt::PlainText);
            w = l;
            break;
        }
        case T::Edit:
            if (item.style & T::kMultiline) {
                auto* e = new QPlainTextEdit(host);
                e->setReadOnly(item.style & T::kReadOnly);
                // This signal also fires when the program sets the text, so here the counter in
                // the lambda is what keeps SetDlgItemText silent. The single-line edit's
                // textEdited comes from the user alone.
                QObject::connect(e, &QPlainTextEdit::textChanged, ev, edited);
                w = e;
            } else {
                auto* e = new QLineEdit(host);
                e->setReadOnly(item.style & T::kReadOnly);
                QObject::connect(e, &QLineEdit::textEdited, ev, edited);
                w = e;
            }
            break;
        case T::ListBox: {
            auto* l = new QListWidget(host);
            l->setSortingEnabled(item.style & T::kSort);
            // The current row also changes when the program selects, adds or clears, which is why
            // those helpers raise the counter.
            QObject::connect(l, &QListWidget::currentRowChanged, ev, byUser(SelChange));
            QObject::connect(l, &QListWidget::itemDoubleClicked, ev, byUser(DblClk));
            w = l;
            break;
        }
        case T::DropList:
        case T::DropDown: {
            auto* c = new CDropList(host);
            // The template height gives the length of the opened list: 60 units show 6 rows, while
            // 20 units would give 2 and are raised to 3. The closed box gets a one-line height
            // below.
            c->setMaxVisibleItems(qMax(3, item.cy / 10));
            if (item.kind == T::DropDown) {
                c->setEditable(true);
                c->setInsertPolicy(QComboBox::NoInsert);
                QObject::connect(c->lineEdit(), &QLineEdit::textEdited, ev, edited);
            }
            // Unlike a change of index, activated comes only from a user's choice, including
            // choosing the current entry again.
            QObject::connect(c, qOverload<int>(&QComboBox::activated), ev, byUser(SelChange));
            r.setHeight(editHeight + 2);
            w = c;
            break;
        }
        case T::PushButton:
        case T::DefPushButton: {
            auto* b = new QPushButton(text, host);
            // Qt's own default-button handling is switched off so that OnEnterKey alone decides
            // what Enter presses.
            b->setAutoDefault(false);
            b->setDefault(false);
            // The first default button in the template wins; 0 means there is none.
            if (item.kind == T::DefPushButton && !m_nDefaultButton)
                m_nDefaultButton = id;
            w = b;
            break;
        }
        case T::AutoRadio: {
            auto* b = new QRadioButton(text, host);
            // Qt's automatic exclusivity works among all radio buttons of one parent, and every
            // control here is a child of host, so separate groups would clear each other.
            b->setAutoExclusive(false);
            // A group starts at the first radio button, after any other kind of item, or at the
            // group style. Radio, radio, label, radio gives the indexes 0, 0 and 1.
            if (!group || !lastWasRadio || (item.style & T::kGroup)) {
                group = new QButtonGroup(host);
                group->setExclusive(true);
                radioGroups.push_back(group);
                ++groupIndex;
            }
            group->addButton(b);
            radioGroup = groupIndex;
            w = b;
            break;
        }
        case T::AutoCheck:
            w = new QCheckBox(text, host);
            break;
        case T::GroupBox: {
            auto* g = new QGroupBox(text, host);
            g->setFocusPolicy(Qt::NoFocus);
            groupBoxes.push_back(g);
            w = g;
            break;
        }
        case T::Icon: {
            auto* l = new QLabel(host);
            // An icon item carries its resource number as text. Its size is fixed in pixels and
            // does not scale with the font as the other controls do.
            const int iconId = text.toInt();
            l->setPixmap(CResIcon::Pixmap(iconId, QSize(32, 32)));
            r.setSize(QSize(32, 32));
            w = l;
            break;
        }
        }
        lastWasRadio = item.kind == T::AutoRadio;
        // One connection serves push buttons, radio buttons and check boxes. SetCheck does not
        // emit clicked.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            QObject::connect(b, &QAbstractButton::clicked, ev, byUser(Clicked));
        if (item.style & T::kDisabled)
            w->setEnabled(false);
        if (item.style & T::kHidden)
            w->hide();
        w->setGeometry(r);
        w->installEventFilter(ev);
        w->setObjectName(QStringLiteral("IDC_%1").arg(id));
        // The stored pointer is a QPointer, so it turns null if the widget is destroyed, and
        // FindControl then skips the entry.
        m_controls.push_back({id, static_cast<int>(item.kind), w, radioGroup});
    }
    // Group boxes frame the controls drawn over them.
    for (QWidget* g : groupBoxes)
        g->lower();
    // Tab reaches a group of radio buttons at its checked button (the first
    // while none is); the arrow keys move within the group.
    for (QButtonGroup* g : radioGroups) {
        // Click focus takes a button out of the Tab order but leaves it reachable by mouse.
        const auto tabStop = [g] {
            const QList<QAbstractButton*> buttons = g->buttons();
            QAbstractButton* stop = g->checkedButton();
            if (!stop && !buttons.isEmpty())
                stop = buttons.front();
            for (QAbstractButton* b : buttons)
                b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
        };
        tabStop();
        // Not tied to the silent counter: the tab stop must also follow a button that the program
        // checks.
        QObject::connect(g, &QButtonGroup::buttonToggled, ev, tabStop);
    }
    return du.ToPixels(m_pTemplate->cx, m_pTemplate->cy);
}

// The first living control with the number is returned, so a later duplicate cannot be reached by
// number.
const CDialogBase::Control* CDialogBase::FindControl(int id) const {
    for (const Control& c : m_controls)
        if (c.nID == id && c.pWidget)
            return &c;
    return nullptr;
}

QWidget* CDialogBase::GetDlgItem(int id) const {
    const Control* c = FindControl(id);
    return c ? c->pWidget.data() : nullptr;
}

// A list-only combo box has no line edit and gives null, as does a multi-line edit.
QLineEdit* CDialogBase::GetEdit(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return nullptr;
}

QAbstractButton* CDialogBase::GetButton(int id) const {
    return qobject_cast<QAbstractButton*>(GetDlgItem(id));
}

// Climbs through the parents because focus may sit on an inner widget, such as the edit part of a
// combo box, which then reports the number of the combo. The climb ends with 0 at the host.
int CDialogBase::GetDlgCtrlIdOf(const QWidget* w) const {
    for (; w; w = w->parentWidget()) {
        if (w == m_pHost)
            return 0;
        for (const Control& c : m_controls)
            if (c.pWidget == w)
                return c.nID;
    }
    return 0;
}

// For a list box the text is that of the current row, or empty when there is none.
std::string CDialogBase::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return S(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return S(e->toPlainText());
    if (auto* l = qobject_cast<QLabel*>(w))
        return S(l->text());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return S(c->currentText());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return S(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return S(g->title());
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->currentItem() ? S(l->currentItem()->text()) : std::string();
    return {};
}

void CDialogBase::SetDlgItemText(int id, const std::string& text) {
    CQuiet quiet(m_nSilent);
    QWidget* w = GetDlgItem(id);
    const QString t = Q(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // An equal text is not set again, but the modified mark is cleared in either case, so
        // IsModified counts from this call. The cursor at 0 shows the start of a long text.
        if (e->text() != t)
            e->setText(t);
        e->setModified(false);
        e->setCursorPosition(0);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        // Setting the text again would throw away the undo history and the cursor position.
        if (e->toPlainText() != t)
            e->setPlainText(t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(t);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A list-only box can show nothing but its entries, so the text is looked up; one that is
        // not found gives -1 and clears the selection.
        if (c->isEditable())
            c->setEditText(t);
        else
            c->setCurrentIndex(c->findText(t));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(t);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(t);
    }
}

void CDialogBase::EnableControl(int id, bool bEnable) {
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(bEnable);
}

bool CDialogBase::IsControlEnabled(int id) const {
    QWidget* w = GetDlgItem(id);
    // Also false while a parent is disabled, and for an unknown number.
    return w && w->isEnabled();
}

void CDialogBase::ShowControl(int id, bool bShow) {
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(bShow);
}

void CDialogBase::ResetContent(int id) {
    CQuiet quiet(m_nSilent);
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->clear();
    else if (auto* l = qobject_cast<QListWidget*>(w))
        l->clear();
}

int CDialogBase::AddString(int id, const std::string& text) {
    CQuiet quiet(m_nSilent);
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Qt makes the first entry added to an empty box current, so the state before the
        // insertion has to be remembered.
        const int keep = c->currentIndex();
        c->addItem(Q(text));
        // A drop-down list shows no entry until one is chosen.
        if (keep < 0 && !c->isEditable())
            c->setCurrentIndex(-1);
        return c->count() - 1;
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        auto* item = new QListWidgetItem(Q(text));
        l->addItem(item);
        // The row is asked for after insertion because a sorted list may place the item elsewhere:
        // adding b to a and c returns 1, not 2.
        return l->row(item);
    }
    return -1;
}

int CDialogBase::GetCount(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->count();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->count();
    return 0;
}

int CDialogBase::GetCurSel(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->currentRow();
    return -1;
}

void CDialogBase::SetCurSel(int id, int index) {
    CQuiet quiet(m_nSilent);
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An index out of range clears the selection rather than keeping the old one.
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (index >= 0 && index < l->count()) {
            l->setCurrentRow(index);
            l->scrollToItem(l->item(index));
        } else {
            l->setCurrentRow(-1);
            l->clearSelection();
        }
    }
}

std::string CDialogBase::GetItemText(int id, int index) const {
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return index >= 0 && index < c->count() ? S(c->itemText(index)) : std::string();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return index >= 0 && index < l->count() ? S(l->item(index)->text()) : std::string();
    return {};
}

int CDialogBase::GetCheck(int id) const {
    QAbstractButton* b = GetButton(id);
    return b && b->isChecked() ? 1 : 0;
}

// Any non-zero value checks the button. Checking one in an exclusive group clears its predecessor
// through the group.
void CDialogBase::SetCheck(int id, int nCheck) {
    CQuiet quiet(m_nSilent);
    QAbstractButton* b = GetButton(id);
    if (!b)
        return;
    QButtonGroup* g = b->group();
    // An exclusive group refuses to clear its checked button; lift that briefly.
    if (g && !nCheck)
        g->setExclusive(false);
    b->setChecked(nCheck != 0);
    if (g && !nCheck)
        g->setExclusive(true);
}

// Numbers in the range without a button are skipped, and a checkId outside the range leaves them
// all clear. With 10, 12 and 11, buttons 10 and 12 are cleared and 11 is checked.
void CDialogBase::CheckRadioButton(int first, int last, int checkId) {
    for (int id = first; id <= last; ++id)
        if (GetButton(id))
            SetCheck(id, id == checkId ? 1 : 0);
}

int CDialogBase::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (GetCheck(id))
            return id;
    return 0;
}

// Membership comes from the index given at creation, not from consecutive numbers, so any button
// of a group yields the whole group in template order. Other controls have index -1 and yield an
// empty list.
std::vector<int> CDialogBase::RadioGroup(int nFirstID) const {
    std::vector<int> ids;
    const Control* first = FindControl(nFirstID);
    if (!first || first->nRadioGroup < 0)
        return ids;
    for (const Control& c : m_controls)
        if (c.nRadioGroup == first->nRadioGroup)
            ids.push_back(c.nID);
    return ids;
}

int CDialogBase::GetButtonState(int id) const {
    QAbstractButton* b = GetButton(id);
    if (!b)
        return 0;
    if (b->isDown())
        return 1;
    // While a KillFocus handler runs, the clicked button is not down yet; the target and mouse
    // flag set by OnFocusOut let the handler of an edit recognise the coming click.
    return m_pFocusTarget == b && m_bMouseFocus ? 1 : 0;
}

// Goes straight to the handler, whether or not the button is enabled or the counter is raised.
void CDialogBase::ClickButton(int id) {
    Dispatch(id, Clicked);
}

int CDialogBase::GetFocusId() const {
    if (int id = GetDlgCtrlIdOf(QApplication::focusWidget()))
        return id;
    // OnFocusOut clears this on a real loss of focus, and the event filter does not report opening
    // menus, so the number survives while a menu is open.
    return m_nLastFocus;
}

void CDialogBase::GotoDlgCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* e = GetEdit(id))
        e->selectAll();
    // Set here as well because an inactive window gets no focus event until it is activated.
    m_nLastFocus = id;
}

bool CDialogBase::IsModified(int id) const {
    QLineEdit* e = GetEdit(id);
    return e && e->isModified();
}

void CDialogBase::MapNotify(int id, Notify code, std::function<void()> handler) {
    // Mapping the same number and code again replaces the earlier handler.
    m_notify[{id, static_cast<int>(code)}] = std::move(handler);
}

bool CDialogBase::HasNotifyHandler(int id, Notify code) const {
    return m_notify.count({id, static_cast<int>(code)}) != 0;
}

void CDialogBase::Dispatch(int id, Notify code) {
    auto it = m_notify.find({id, static_cast<int>(code)});
    if (it == m_notify.end())
        return;
    // A copy is called, since the handler may map a new one for the same key and would otherwise
    // destroy itself while running.
    auto handler = it->second;
    handler();
}

void CDialogBase::OnFocusIn(int id) {
    // Recorded even in silence, so GetFocusId stays right; only the notification is held back.
    m_nLastFocus = id;
    if (!m_nSilent)
        Dispatch(id, SetFocus);
}

void CDialogBase::OnFocusOut(int id, QWidget* newFocus, bool bByMouse) {
    if (m_nLastFocus == id)
        m_nLastFocus = 0;
    if (m_nSilent)
        return;
    // Qt has already switched its focus widget when the old one hears of the loss, so newFocus is
    // the destination. Both values are valid only during the dispatch; left set, they would make
    // GetButtonState report a press later on.
    m_pFocusTarget = newFocus;
    m_bMouseFocus = bByMouse;
    Dispatch(id, KillFocus);
    m_pFocusTarget = nullptr;
    m_bMouseFocus = false;
}

void CDialogBase::OnEnterKey() {
    int id = GetDlgCtrlIdOf(QApplication::focusWidget());
    // Check boxes and radio buttons are not push buttons, so Enter on them goes to the default
    // button.
    if (!(id && qobject_cast<QPushButton*>(GetDlgItem(id))))
        id = m_nDefaultButton;
    if (!id)
        return;
    QAbstractButton* b = GetButton(id);
    // A disabled or hidden button ignores Enter, unlike ClickButton, which makes no such check.
    if (b && b->isEnabled() && b->isVisible())
        Dispatch(id, Clicked);
}
