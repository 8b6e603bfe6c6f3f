// The console's text control as the views see it (see ConsoleText).
#pragma once

#include "ui/console_text.h"

class wxTextCtrl;

namespace brevino {

class WxConsoleText : public ConsoleText {
  public:
    // Over `control`, which must outlive this object.
    explicit WxConsoleText(wxTextCtrl* control) : control_(control) {}

    std::string value() const override;
    void set_value(const std::string& text) override;
    void replace(long from, long to, const std::string& text) override;
    void highlight(long from, long to) override;
    long insertion_point() const override;
    void set_insertion_point(long position) override;
    void set_insertion_point_end() override;

  private:
    wxTextCtrl* control_;
};

}  // namespace brevino
