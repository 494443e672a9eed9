/*
 * Answers the program's two own options and refuses an argument that is left over. Both public
 * functions return an optional exit status: a value tells main to end with it, nothing tells it to
 * carry on. OwnOption looks through the whole of argv, while UnknownArgument looks only at
 * argv[1], so it is of use only after QApplication has taken its options out.
 */
#include "command_line.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "build_config.hpp"

namespace app {

namespace {

constexpr const char *Program = "profile-vellix";

constexpr const char *Help = "Usage: profile-vellix [--help | --version] [TOOLKIT OPTION...]\n"
                             "Dovrik's Profile Vellix opens a window that makes the short pieces of\n"
                             "mark-up that dress up an online member profile: formatting codes, links,\n"
                             "bars and symbols, each in a box, ready to be copied.\n"
                             "\n"
                             "  --help       print this help and exit\n"
                             "  --version    print the release and exit\n"
                             "\n"
                             "The Qt toolkit's own options choose the display and the look, such as\n"
                             "-platform NAME, -display NAME (X11) or -style NAME. Any other argument is\n"
                             "refused. The manual page, profile-vellix(1), says more.\n";

// Writes the text, and tells on the standard error when it could not be
// written (a closed or full output).
int Print(const char *what, const std::string &text)
{
    // Cleared first, so that the message below cannot give the reason of some earlier, unrelated
    // failure. Where the stream fails and leaves errno at 0, EIO stands in.
    errno = 0;
    std::fwrite(text.data(), 1, text.size(), stdout);
    // A short text may sit in the buffer until the flush, so a full disk can show only here.
    // ferror also catches a failure in fwrite itself that the flush does not report again.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: could not write the %s: %s\n", Program, what,
                     std::strerror(errno ? errno : EIO));
        return 1;
    }
    return 0;
}

} // namespace

std::optional<int> OwnOption(int argc, char **argv)
{
    // The first match wins: "--version --help" prints the version alone.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            return Print("help", Help);
        if (argument == "--version")
            return Print("version", std::string("Dovrik's Profile Vellix ") + ui::Version + "\n");
    }
    return std::nullopt;
}

std::optional<int> UnknownArgument(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    // Only the first argument left is named: for "notes.txt -x" the line speaks of notes.txt, and
    // -x goes unmentioned.
    const std::string_view argument = argv[1];
    std::fprintf(stderr, "%s: %s %s; %s --help lists the options\n", Program,
                 argument.starts_with('-') ? "unknown option" : "takes no arguments, and was given", argv[1],
                 Program);
    std::fflush(stderr);
    return 2;
}

} // namespace app
