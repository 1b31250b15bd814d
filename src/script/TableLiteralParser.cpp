/*
 * Walks the text by index, collecting characters into key or value, and stores the pair at each
 * comma and at the final brace. For example "{a=1,b={c=2}}" gives a the text "1" and b the text
 * "{c=2}". Pairs stored before a throw stay in dic.
 */
#include "script/TableLiteralParser.h"

#include <stdexcept>

namespace vaskor::script {

void TableLiteralParser::Add(const std::string& key, const std::string& value) {
    if (!dic.emplace(key, value).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

const std::map<std::string, std::string>& TableLiteralParser::Parse(const std::string& text) {
    luatable = text;
    if (text.empty() || text.front() != '{') throw std::invalid_argument("Parse failure， format error(Must begin with {)");
    if (text.back() != '}') throw std::invalid_argument("Parse failure， format error(Must end with})");
    std::string key;
    std::string value;
    bool readingValue = false;
    const size_t len = text.size();
    size_t i = 1;
    while (i < len) {
        char c = text[i];
        // Only a brace in the last position ends the literal; a stray "}" before it is taken as
        // ordinary text.
        if (i == len - 1 && c == '}') {
            Add(key, value);
            break;
        }
        if (c == ',') {
            Add(key, value);
            key.clear();
            value.clear();
            readingValue = false;
            ++i;
        } else if (c == '=') {
            readingValue = true;
            ++i;
        } else if (c == '{') {
            // Copy the braced block whole; an unclosed one resumes after "{".
            int depth = 0;
            size_t j = i;
            bool closed = false;
            for (; j < len; ++j) {
                value += text[j];
                if (text[j] == '{') ++depth;
                else if (text[j] == '}' && --depth == 0) {
                    closed = true;
                    break;
                }
            }
            // When closed, j stands on the matching brace, which is already copied, so reading
            // resumes one past it.
            i = closed ? j + 1 : i + 1;
        } else {
            (readingValue ? value : key) += c;
            ++i;
        }
    }
    // This is the member itself, not a copy: a later Parse changes what the caller sees.
    return dic;
}

}  // namespace vaskor::script
