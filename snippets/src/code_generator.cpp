/*
 * Looks the kind up in the colour, wrapper and alignment tables in turn, and the first table with
 * a row for it decides the result. A kind that is in none of them gives nothing.
 */
#include "snippets/code_generator.hpp"

#include <algorithm>

#include "concat.hpp"

namespace snippets {

namespace {

template <typename Table>
auto FindBySelectCode(const Table &table, TextView selectCode)
{
    return std::find_if(table.begin(), table.end(),
                        [selectCode](const auto &row) { return row.selectCode == selectCode; });
}

} // namespace

std::optional<Text> GenerateCode(TextView selectCode, TextView selectVariable)
{
    if (const auto kind = FindBySelectCode(ColourKinds, selectCode); kind != ColourKinds.end()) {
        const auto colour =
            std::find_if(ColourCodes.begin(), ColourCodes.end(),
                         [selectVariable](const ColourCode &row) { return row.name == selectVariable; });
        // A colour kind with an unlisted name stops here: Font Color with Purple gives nothing and
        // the later tables are not tried.
        if (colour == ColourCodes.end())
            return std::nullopt;
        return Text((*colour).*(kind->column));
    }
    if (const auto wrapper = FindBySelectCode(Wrappers, selectCode); wrapper != Wrappers.end())
        return detail::Concat({wrapper->before, selectVariable, wrapper->after});
    if (const auto fixed = FindBySelectCode(AlignmentCodes, selectCode); fixed != AlignmentCodes.end())
        return Text(fixed->code);
    return std::nullopt;
}

} // namespace snippets
