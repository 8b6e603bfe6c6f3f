// The announcer keeps its phrase templates in the core layer; they must stay
// the very rows of the interface-string table under the same keys.
#include <gtest/gtest.h>

#include "core/announcer/announcer_texts.h"
#include "i18n/translations.h"

namespace brevino {
namespace {

TEST(AnnouncerTranslationsTest, PhraseTemplatesMatchTheInterfaceStringTable) {
    for (const AnnouncerText& text : ANNOUNCER_TEXTS) {
        EXPECT_EQ(find_template("cs", text.key), text.wording.czech) << text.key;
        EXPECT_EQ(find_template("en", text.key), text.wording.english) << text.key;
    }
}

}  // namespace
}  // namespace brevino
