#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace snippets::detail {

// Joins the pieces with a single allocation of the final size.
inline std::u16string Concat(std::initializer_list<std::u16string_view> pieces)
{
    std::size_t size = 0;
    for (const auto piece : pieces)
        size += piece.size();
    std::u16string result;
    result.reserve(size);
    for (const auto piece : pieces)
        result.append(piece);
    return result;
}

} // namespace snippets::detail
