/*
 * Lays the fixed texts and the caller's views out in order for Concat, so an empty text leaves the
 * surrounding mark-up whole.
 */
#include "snippets/makers.hpp"

#include "concat.hpp"

namespace snippets {

using detail::Concat;

Text MakeWebLink(TextView address, TextView caption)
{
    return Concat({u"< a href= "sv, address, u" >"sv, caption, u"< /a>"sv});
}

Text MakeImLink(TextView screenName)
{
    return Concat({u"< a href= aol://9293:"sv, screenName, u" >IM Me< /a>"sv});
}

Text MakeEmailLink(TextView screenName)
{
    return Concat({u"< a href= mailto:"sv, screenName, u" >E-mail Me< /a>"sv});
}

Text MakeBar(TextView height, TextView width)
{
    // Height 2 and width 100 come out as height=2 width=100, the space between belonging to the
    // second fixed text.
    return Concat({u"< img src=\"a\" id=! height="sv, height, u" width="sv, width, u" datasize=1>"sv});
}

} // namespace snippets
