#include "ui/accessible_name.h"

#include <wx/menuitem.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace brevino {

void set_accessible_name(wxWindow* window, const wxString& name, const wxString& description) {
    window->SetName(name);
#ifdef __WXGTK__
    // The connect widget is the one that takes focus (the text view of a
    // multi-line field); the handle is its outer scrolled window. A screen
    // reader may meet either, so both carry the name.
    GtkWidget* widgets[] = {window->GetConnectWidget(),
                            static_cast<GtkWidget*>(window->GetHandle())};
    for (GtkWidget* widget : widgets) {
        if (widget == nullptr) {
            continue;
        }
        AtkObject* accessible = gtk_widget_get_accessible(widget);
        atk_object_set_name(accessible, name.utf8_str());
        if (!description.empty()) {
            atk_object_set_description(accessible, description.utf8_str());
        }
    }
#else
    if (!description.empty()) {
        window->SetHelpText(description);
    }
#endif
}

void set_menu_item_description(wxMenuItem* item, const wxString& description) {
#ifdef __WXGTK__
    if (GtkWidget* widget = item->GetMenuItem()) {
        atk_object_set_description(gtk_widget_get_accessible(widget), description.utf8_str());
    }
#else
    item->SetHelp(description);
#endif
}

}  // namespace brevino
