#include "ui/quiet_text_change.h"

#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace brevino {

QuietTextChange::QuietTextChange(wxTextCtrl* control) {
#ifdef __WXGTK__
    // The text view's accessible object follows the buffer through signal
    // handlers that carry the accessible object as their data; blocking
    // those handlers alone leaves the toolkit's own bookkeeping intact.
    GtkWidget* widget = control->GetConnectWidget();
    if (widget == nullptr || !GTK_IS_TEXT_VIEW(widget)) {
        return;
    }
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    g_signal_handlers_block_matched(buffer, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                    accessible);
    buffer_ = buffer;
    accessible_ = accessible;
#else
    (void)control;
#endif
}

QuietTextChange::~QuietTextChange() {
#ifdef __WXGTK__
    if (buffer_ != nullptr) {
        g_signal_handlers_unblock_matched(buffer_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                          accessible_);
    }
#endif
}

}  // namespace brevino
