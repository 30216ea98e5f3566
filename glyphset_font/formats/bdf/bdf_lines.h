#pragma once
// The BDF scan's reading of a file line by line, in one pass, without a
// copy: Unifont's BDF has 1.3 million lines. Only bdf_scan.cpp includes it,
// so that it is compiled (optimised) there.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string.h>
#include <string_view>

#include "glyphset_font/formats/bdf/bdf_glyph_check.h"

namespace glyphset_font::bdf_lines {

// Whether `text` begins with `key`: the key's length known where it is
// compared, a few bytes are compared in place, not by a call of memcmp
// for each line, as starts_with makes.
template <std::size_t size> bool is_prefix(std::string_view text, const char (&key)[size])
{
    return text.size() >= size - 1 && std::memcmp(text.data(), key, size - 1) == 0;
}

// Where `needle` first starts in `text` from `from`, or npos. The search
// looks a few kilobytes ahead, then twice as far, and on: what it looks for
// is near, and a sanitised build's memmem and memchr check each byte they
// are given, to the end of the file.
inline std::size_t find_near(std::string_view text, std::size_t from, std::string_view needle)
{
    for (std::size_t window = 4096; from < text.size(); window *= 2) {
        const std::size_t length = std::min(window, text.size() - from);
        const void *found = needle.size() == 1 ? std::memchr(text.data() + from, needle[0], length)
                                               : memmem(text.data() + from, length, needle.data(), needle.size());
        if (found != nullptr)
            return std::size_t(static_cast<const char *>(found) - text.data());
        if (length == text.size() - from)
            break;
        from += length - std::min(length, needle.size() - 1);
    }
    return std::string_view::npos;
}

// The file line by line, in one pass: Unifont's BDF has 1.3 million lines.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool done() const { return at_ >= text_.size(); }
    std::size_t at() const { return at_; }
    void go_to(std::size_t at) { at_ = at; }
    // The line from here, without its line end; then on to the next.
    std::string_view next()
    {
        // A byte at a time: a line is a few bytes, fewer than a search takes to start.
        std::size_t end = at_;
        while (end < text_.size() && text_[end] != '\n')
            ++end;
        const std::string_view line = text_.substr(at_, end - at_);
        at_ = std::min(text_.size(), end + 1);
        return line;
    }
    // The line from here, staying here.
    std::string_view peek() const { return Lines(*this).next(); }
    // Past a glyph's bitmap to its ENDCHAR line: its lines are hex digits,
    // and a line of any keyword that could end it early (STARTCHAR,
    // ENCODING, ENDFONT) holds an S or an N, which no hex digit is. Whether
    // it has `height` rows or more, as the damage check counts them;
    // nothing, and nowhere, when there is no ENDCHAR or either letter comes
    // first.
    std::optional<bool> skip_bitmap(long long height)
    {
        std::size_t found = even_rows_end(height);
        const bool even = found != std::string_view::npos;
        if (!even) {
            const std::size_t newline = find_near(text_, at_ - 1, "\nENDCHAR");
            if (newline == std::string_view::npos)
                return std::nullopt;
            found = newline + 1;
        }
        const std::string_view bitmap = text_.substr(at_, found - std::min(found, at_));
        if (std::memchr(bitmap.data(), 'S', bitmap.size()) != nullptr ||
            std::memchr(bitmap.data(), 'N', bitmap.size()) != nullptr)
            return std::nullopt;
        at_ = found;
        return even || bdf_bitmap_rows(bitmap) >= height;
    }

private:
    // Where the ENDCHAR line after a bitmap of `height` rows as long as its
    // first begins, when there is one there (Unifont's glyphs are so), and
    // each row begins with more than a line end: then no row is blank, and
    // the bitmap is checked by its rows' ends alone. Else npos.
    std::size_t even_rows_end(long long height) const
    {
        if (height <= 0)
            return std::string_view::npos;
        std::size_t length = 1; // the first row's, with its LF
        while (at_ + length <= text_.size() && text_[at_ + length - 1] != '\n')
            ++length;
        const std::size_t end = at_ + std::size_t(height) * length;
        if (end > text_.size() || !is_prefix(text_.substr(end), "ENDCHAR"))
            return std::string_view::npos;
        for (std::size_t row = at_; row < end; row += length)
            if (text_[row + length - 1] != '\n' || text_[row] == '\n' || is_prefix(text_.substr(row), "\r\n"))
                return std::string_view::npos;
        return end;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace glyphset_font::bdf_lines
