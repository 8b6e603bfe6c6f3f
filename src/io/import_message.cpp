/*
 * Words a message through the translator and, when the part is not 0, passes that wording as a
 * value into a second, locating template.
 */
#include "io/import_message.h"

namespace brevino {

std::string ImportMessage::text(const Translator& translate) const {
    const std::string message = translate(key, values);
    if (part == 0) {
        return message;
    }
    return translate(
        "import_location",
        {{"message", message}, {"part", part}, {"name", part_name}, {"measure", measure}});
}

std::string ImportMessage::text() const {
    return text(Translator("cs"));
}

}  // namespace brevino
