// The link and bar makers: each wraps the user's texts, unchanged, in fixed
// mark-up. Nothing is trimmed, escaped or checked.
#pragma once

#include <string>

#include "snippets/pick_lists.hpp"

namespace snippets {

using Text = std::u16string;

Text MakeWebLink(TextView address, TextView caption);
Text MakeImLink(TextView screenName);
Text MakeEmailLink(TextView screenName);
Text MakeBar(TextView height, TextView width);

} // namespace snippets
