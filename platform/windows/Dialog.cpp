/*
 * Runs modal dialogs in memory, with a callback playing the person at the screen. DialogBoxParamA
 * builds a Dialog from a registered template, sends the procedure its start message, lets the user
 * callback act through SelectListItem, ClickButton or CloseDialog, and returns the result that
 * EndDialog stored. Templates, the user callback and live fonts are shared behind one mutex; a
 * running dialog and its controls take no lock.
 */
#include "platform/windows/Dialog.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{
std::mutex g_dialogLock;

// Built on first use, so a template can be registered from another file's static initialiser
// whatever the order.
std::map<std::int32_t, DialogTemplate>& Resources()
{
    static std::map<std::int32_t, DialogTemplate> resources;
    return resources;
}

DialogUser& User()
{
    static DialogUser user;
    return user;
}

std::vector<std::unique_ptr<Font>>& Fonts()
{
    static std::vector<std::unique_ptr<Font>> fonts;
    return fonts;
}

LRESULT ListBoxMessage(DialogControl& control, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    const auto count = static_cast<std::int32_t>(control.items.size());
    // Narrowing to a signed 32-bit value turns a -1 passed through wParam back into -1, which the
    // range checks below rely on.
    const auto index = static_cast<std::int32_t>(wParam);
    switch (message)
    {
    case LB_ADDSTRING:
        control.items.push_back(ListBoxItem{reinterpret_cast<const char*>(lParam), 0});
        // The count was taken before the insertion, so it is the new item's index: the first
        // string added returns 0.
        return count;
    case LB_SETITEMDATA:
        if (index < 0 || index >= count)
            return LB_ERR;
        control.items[static_cast<std::size_t>(index)].data = lParam;
        return 0;
    case LB_GETITEMDATA:
        if (index < 0 || index >= count)
            return LB_ERR;
        return control.items[static_cast<std::size_t>(index)].data;
    case LB_SETCURSEL:
        // An index outside the list clears the selection. With three items, 5 stores -1 and
        // answers LB_ERR, while 2 is stored and returned.
        control.selection = index >= 0 && index < count ? index : -1;
        return control.selection == index ? index : LB_ERR;
    case LB_GETCURSEL:
        return control.selection >= 0 ? control.selection : LB_ERR;
    case LB_GETCOUNT:
        return count;
    default:
        return LB_ERR;
    }
}
} // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate, DLGPROC procedure)
    : m_caption(dialogTemplate.caption), m_style(dialogTemplate.style), m_procedure(procedure)
{
    // A control starts with no font, no items and selection -1, which LB_GETCURSEL reports as
    // LB_ERR.
    for (const DialogControlTemplate& control : dialogTemplate.controls)
        m_controls.push_back(
            DialogControl{control.kind, control.id, control.text, control.enabled, control.style, nullptr, {}, -1});
}

// With duplicate ids the first control in template order wins.
DialogControl* Dialog::FindControl(std::int32_t id)
{
    for (DialogControl& control : m_controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

const DialogControl* Dialog::FindControl(std::int32_t id) const
{
    for (const DialogControl& control : m_controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

void RegisterDialogResource(std::int32_t resourceId, const DialogTemplate& dialogTemplate)
{
    std::lock_guard<std::mutex> guard(g_dialogLock);
    // Registering an id again replaces its template; dialogs already running keep their own copy.
    Resources()[resourceId] = dialogTemplate;
}

void SetDialogUser(DialogUser user)
{
    std::lock_guard<std::mutex> guard(g_dialogLock);
    User() = std::move(user);
}

INT_PTR DialogBoxParamA(void*, std::int32_t resourceId, Window*, DLGPROC procedure, LPARAM parameter)
{
    DialogTemplate dialogTemplate;
    DialogUser user;
    {
        // Template and callback are copied out and the lock released before either runs. The mutex
        // is not recursive, so a procedure that creates a font under it would deadlock.
        std::lock_guard<std::mutex> guard(g_dialogLock);
        const auto found = Resources().find(resourceId);
        if (found == Resources().end() || procedure == nullptr)
            return -1;
        dialogTemplate = found->second;
        user = User();
    }
    Dialog dialog(dialogTemplate, procedure);
    procedure(&dialog, WM_INITDIALOG, 0, parameter);
    // The procedure may already have ended the dialog during WM_INITDIALOG; the user then gets no
    // turn.
    if (!dialog.HasEnded() && user)
        user(dialog);
    // A user who leaves the dialog open counts as closing it. If the procedure still does not end
    // it, the next step forces IDCANCEL, so the call cannot hang.
    if (!dialog.HasEnded())
        CloseDialog(dialog);
    if (!dialog.HasEnded())
        EndDialog(&dialog, IDCANCEL);
    // Sent however the dialog ended. The result is already fixed, since EndDialog refuses a second
    // one. The Dialog lives on this stack frame, so pointers to it or its controls expire on
    // return.
    procedure(&dialog, WM_DESTROY, 0, 0);
    return dialog.GetResult();
}

bool EndDialog(Dialog* dialog, INT_PTR result)
{
    // The first result stands; ending only sets the flag, and the caller's code runs on.
    if (dialog == nullptr || dialog->m_ended)
        return false;
    dialog->m_ended = true;
    dialog->m_result = result;
    return true;
}

DialogControl* GetDlgItem(Dialog* dialog, std::int32_t id)
{
    return dialog != nullptr ? dialog->FindControl(id) : nullptr;
}

LRESULT SendDlgItemMessageA(Dialog* dialog, std::int32_t id, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    DialogControl* control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    // Handled before the kind check because any control can take a font, whereas the other
    // messages reach list boxes only.
    if (message == WM_SETFONT)
    {
        control->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    }
    if (control->kind != DialogControlKind::ListBox)
        return 0;
    return ListBoxMessage(*control, message, wParam, lParam);
}

bool EnableWindow(DialogControl* control, bool enable)
{
    if (control == nullptr)
        return false;
    // The return value tells whether the control was disabled before, not whether the call worked:
    // enabling a disabled control gives true, a null control false.
    const bool wasDisabled = !control->enabled;
    control->enabled = enable;
    return wasDisabled;
}

bool SetWindowTextA(Dialog* dialog, const char* text)
{
    if (dialog == nullptr || text == nullptr)
        return false;
    dialog->m_caption = text;
    return true;
}

bool SetDlgItemTextA(Dialog* dialog, std::int32_t id, const char* text)
{
    DialogControl* control = GetDlgItem(dialog, id);
    if (control == nullptr || text == nullptr)
        return false;
    control->text = text;
    return true;
}

HFONT CreateFontA(std::int32_t height, std::int32_t, std::int32_t, std::int32_t, std::int32_t weight, std::uint32_t,
                  std::uint32_t, std::uint32_t, std::uint32_t charset, std::uint32_t, std::uint32_t, std::uint32_t,
                  std::uint32_t, const char* face)
{
    std::lock_guard<std::mutex> guard(g_dialogLock);
    // The list owns the font. Each has its own allocation, so handles stay valid when the vector
    // grows.
    Fonts().push_back(std::make_unique<Font>(Font{face != nullptr ? face : "", height, weight, charset}));
    return Fonts().back().get();
}

bool DeleteObject(HFONT font)
{
    std::lock_guard<std::mutex> guard(g_dialogLock);
    // Looks the handle up by address without dereferencing it, so a null or already deleted font
    // just answers false.
    const auto found = std::find_if(Fonts().begin(), Fonts().end(),
                                    [font](const std::unique_ptr<Font>& live) { return live.get() == font; });
    if (found == Fonts().end())
        return false;
    Fonts().erase(found);
    return true;
}

std::int32_t GetLiveFontCount()
{
    std::lock_guard<std::mutex> guard(g_dialogLock);
    return static_cast<std::int32_t>(Fonts().size());
}

std::uint32_t SetTextColor(ControlDrawContext* context, std::uint32_t colour)
{
    const std::uint32_t previous = context->textColour;
    context->textColour = colour;
    return previous;
}

std::uint32_t SetBkColor(ControlDrawContext* context, std::uint32_t colour)
{
    const std::uint32_t previous = context->backgroundColour;
    context->backgroundColour = colour;
    return previous;
}

bool SelectListItem(Dialog& dialog, std::int32_t controlId, std::int32_t index)
{
    DialogControl* control = dialog.FindControl(controlId);
    if (control == nullptr || control->kind != DialogControlKind::ListBox || index < 0 ||
        index >= static_cast<std::int32_t>(control->items.size()))
        return false;
    // Stored before the notification, so a handler that asks for LB_GETCURSEL reads the new index.
    // LB_SETCURSEL changes the selection without notifying.
    control->selection = index;
    dialog.GetProcedure()(&dialog, WM_COMMAND, MakeCommandParameter(controlId, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(control));
    return true;
}

bool ClickButton(Dialog& dialog, std::int32_t controlId)
{
    DialogControl* control = dialog.FindControl(controlId);
    // A disabled button swallows the click, and the procedure hears nothing.
    if (control == nullptr || control->kind != DialogControlKind::Button || !control->enabled)
        return false;
    dialog.GetProcedure()(&dialog, WM_COMMAND, MakeCommandParameter(controlId, BN_CLICKED),
                          reinterpret_cast<LPARAM>(control));
    return true;
}

void CloseDialog(Dialog& dialog)
{
    // An answer of 0 means the procedure left WM_CLOSE unhandled, so the close becomes a press of
    // the cancel button. The second test covers a procedure that ended the dialog and still
    // returned 0.
    if (dialog.GetProcedure()(&dialog, WM_CLOSE, 0, 0) == 0 && !dialog.HasEnded())
        dialog.GetProcedure()(&dialog, WM_COMMAND, MakeCommandParameter(static_cast<std::int32_t>(IDCANCEL), BN_CLICKED), 0);
}

INT_PTR QueryStaticControlColours(Dialog& dialog, std::int32_t controlId, ControlDrawContext& context)
{
    // The context travels as a pointer in wParam, where the procedure can pass it to SetTextColor
    // and SetBkColor; the caller reads the colours from it afterwards. An unknown id arrives as a
    // null control.
    return dialog.GetProcedure()(&dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&context),
                                 reinterpret_cast<LPARAM>(dialog.FindControl(controlId)));
}
