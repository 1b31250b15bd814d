#pragma once
// Splits a flat table literal "{k=v,k2={...}}" into text keys and values.
// Nothing is trimmed or unquoted: spaces, quotes and brackets stay part of
// keys and values, and a comma inside quotes still splits. A braced value is
// copied whole. `dic` is never cleared, so a second Parse adds to the first
// one's entries; a key that comes again throws std::invalid_argument.

#include <map>
#include <string>

namespace vaskor::script {

class TableLiteralParser {
public:
    // Throws std::invalid_argument when the text does not begin with "{" or
    // end with "}".
    const std::map<std::string, std::string>& Parse(const std::string& text);

    std::string luatable;
    std::map<std::string, std::string> dic;

private:
    void Add(const std::string& key, const std::string& value);
};

}  // namespace vaskor::script
