// What a screen reader calls the controls of a dialog, read through ATK.
#pragma once

#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "ui/dialogs/accessible_dialog.h"

namespace brevino::testing {

inline std::string atk_name(GtkWidget* widget) {
    const char* name = atk_object_get_name(gtk_widget_get_accessible(widget));
    return name != nullptr ? name : "";
}

inline std::string atk_name(wxWindow* window) {
    return atk_name(window->GetConnectWidget());
}

// A control and the visible label just before it (empty when there is none).
struct NamedControl {
    wxWindow* control;
    std::string label;
};

// Every control under `parent` that takes input or is pressed, in order,
// with the text of a label right before it among its siblings.
inline void collect_controls(wxWindow* parent, std::vector<NamedControl>& found) {
    std::string label;
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            label = text->GetLabel().utf8_string();
            continue;
        }
        if (dynamic_cast<wxPanel*>(child) != nullptr ||
            dynamic_cast<wxBookCtrlBase*>(child) != nullptr) {
            collect_controls(child, found);
        } else {
            found.push_back({child, label});
        }
        label.clear();
    }
}

inline std::vector<NamedControl> dialog_controls(wxWindow* dialog) {
    std::vector<NamedControl> found;
    collect_controls(dialog, found);
    return found;
}

}  // namespace brevino::testing
