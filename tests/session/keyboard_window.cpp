// keyboard_window — prints the title of the window that Wine gives typed
// keys to: the foreground window, when its thread has the keyboard focus
// in it; nothing while Wine would give them to no window of its own.
//
// Under a window manager keys reach a window of the Windows program only
// once the X focus is on it as well, which Wine sets a moment after the
// window manager has asked it to; the Wine sessions wait for both before
// they type, and ask this program for Wine's half.
#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    HWND foreground = GetForegroundWindow();
    if (!foreground)
        return 1;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &thread) || !thread.hwndFocus ||
        GetAncestor(thread.hwndFocus, GA_ROOT) != foreground)
        return 1;
    wchar_t title[512];
    const int length = InternalGetWindowText(foreground, title, 512);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, title, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, title, length, utf8.data(), bytes, nullptr, nullptr);
    std::printf("%s\n", utf8.c_str());
    return 0;
}
