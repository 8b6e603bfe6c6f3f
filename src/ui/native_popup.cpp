/*
 * Connects handlers to a field's GTK widget that claim the popup-menu signal and context-menu
 * clicks before GTK's default handling can open a menu.
 */
#include "ui/native_popup.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace brevino {
namespace {

#ifdef __WXGTK__
// "popup-menu": the keyboard asked for the menu; handled means not shown.
gboolean refuse_popup(GtkWidget*, gpointer) {
    return TRUE;
}

// True only for the platform's context-menu click; other presses return false and still reach the
// field, for example to place the caret.
gboolean refuse_right_click(GtkWidget*, GdkEventButton* event, gpointer) {
    return gdk_event_triggers_context_menu(reinterpret_cast<GdkEvent*>(event));
}
#endif

}  // namespace

void suppress_native_popup(wxWindow* field) {
#ifdef __WXGTK__
    GtkWidget* widget = field->GetConnectWidget();
    if (widget == nullptr) {
        return;
    }
    g_signal_connect(widget, "popup-menu", G_CALLBACK(refuse_popup), nullptr);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(refuse_right_click), nullptr);
#else
    static_cast<void>(field);
#endif
}

}  // namespace brevino
