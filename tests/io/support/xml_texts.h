// Reading back what a writer produced: a document parsed from its bytes and
// the texts that an XPath expression selects in it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace brevino::testing {

inline pugi::xml_document parsed_xml(const std::string& bytes) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
    return document;
}

// The text of each element, or the value of each attribute, selected.
inline std::vector<std::string> xpath_texts(const pugi::xml_document& document,
                                            const char* xpath) {
    std::vector<std::string> out;
    for (const pugi::xpath_node& node : document.select_nodes(xpath)) {
        out.push_back(node.node() ? node.node().text().get() : node.attribute().value());
    }
    return out;
}

}  // namespace brevino::testing
