// editor_win32: the editor in a window of a host's, driven line by line from outside, so that a script can
// look at the screen and move the mouse with tools of the X server under Wine.
//
// Commands on standard input, each answered by one line that starts with "> ":
//   open                the view in a fresh top-level window at the screen's top left: "> open W H"
//   value TITLE         a parameter's normalized value
//   edits TITLE         the gestures and edits the host heard on it since the last ask: "> edits B P E"
//   keys                how many keys reached the host's window since the last ask: "> keys N"
//   resize W H          resizes the host's window to the nearest size the view takes, as a host does after a
//                       drag on its frame: "> size W H" as the editor's window then has it
//   close               removed(): "> closed N", N the windows left in the host's window
//   quit
// The message loop runs all the while, as a host's does.

#include "host/module.h"
#include "host/plugin.h"

#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <windows.h>

namespace {

using host::ParamID;
namespace vst3 = zarvo::vst3;

class Lines {
public:
    Lines() : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
        std::thread([this] {
            for (std::string line; std::getline(std::cin, line);)
                push(line);
            push("quit");
        }).detach();
    }

    HANDLE ready() const { return ready_; }

    bool take(std::string& line) {
        const std::scoped_lock lock(mutex_);
        if (lines_.empty())
            return false;
        line = lines_.front();
        lines_.pop_front();
        return true;
    }

private:
    void push(std::string line) {
        {
            const std::scoped_lock lock(mutex_);
            lines_.push_back(std::move(line));
        }
        SetEvent(ready_);
    }

    HANDLE ready_;
    std::mutex mutex_;
    std::deque<std::string> lines_;
};

void reply(const std::string& text) {
    std::cout << "> " << text << std::endl;
}

// The keys that reached the host's window, where the editor sends those it does not take.
int hostKeys = 0;

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    hostKeys += message == WM_KEYDOWN;
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* registerHostClass() {
    static const wchar_t* name = L"editor_win32_host";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
    return name;
}

int countChildren(HWND parent) {
    int count = 0;
    EnumChildWindows(
        parent, [](HWND, LPARAM counter) { return ++*reinterpret_cast<int*>(counter), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

class Driver {
public:
    explicit Driver(host::Plugin& plugin) : plugin_(plugin) {}

    void run(Lines& lines) {
        for (;;) {
            std::string line;
            while (lines.take(line))
                if (!perform(line))
                    return;
            const HANDLE ready = lines.ready();
            MsgWaitForMultipleObjects(1, &ready, FALSE, INFINITE, QS_ALLINPUT);
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

private:
    bool perform(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "open")
            open();
        else if (command == "value")
            reply(std::to_string(plugin_.controller().getParamNormalized(idOf(rest(words)))));
        else if (command == "keys")
            reply("keys " + std::to_string(std::exchange(hostKeys, 0)));
        else if (command == "edits")
            edits(idOf(rest(words)));
        else if (command == "resize") {
            vst3::ViewRect size{0, 0, 0, 0};
            words >> size.right >> size.bottom;
            view_->checkSizeConstraint(&size);
            SetWindowPos(parent_, nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER);
            view_->onSize(&size);
            RECT area{};
            GetClientRect(GetWindow(parent_, GW_CHILD), &area);
            reply("size " + std::to_string(area.right) + " " + std::to_string(area.bottom));
        } else if (command == "close")
            close();
        else if (command == "quit")
            return false;
        else
            reply("unknown " + command);
        return true;
    }

    static std::string rest(std::istringstream& words) {
        std::string text;
        std::getline(words >> std::ws, text);
        return text;
    }

    ParamID idOf(const std::string& title) { return plugin_.parameter(title).id; }

    void open() {
        view_ = plugin_.controller().createView(vst3::kEditorView);
        vst3::ViewRect size{};
        view_->getSize(&size);
        static const wchar_t* hostClass = registerHostClass();
        parent_ = CreateWindowExW(0, hostClass, L"host", WS_POPUP | WS_VISIBLE, 0, 0, size.width(),
                                  size.height(), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        view_->setFrame(&plugin_.application());
        const bool attached = view_->attached(parent_, "HWND") == vst3::kResultTrue;
        reply(attached ? "open " + std::to_string(size.width()) + " " + std::to_string(size.height())
                       : "refused");
    }

    void edits(ParamID id) {
        int begins = 0, performs = 0, ends = 0;
        for (const host::Notice& notice : plugin_.application().takeNotices())
            if (notice.idOrFlags == id) {
                begins += notice.kind == host::Notice::beginEdit;
                performs += notice.kind == host::Notice::performEdit;
                ends += notice.kind == host::Notice::endEdit;
            }
        reply("edits " + std::to_string(begins) + " " + std::to_string(performs) + " " +
              std::to_string(ends));
    }

    void close() {
        view_->removed();
        view_->release();
        view_ = nullptr;
        const int left = countChildren(parent_);
        DestroyWindow(parent_);
        reply("closed " + std::to_string(left));
    }

    host::Plugin& plugin_;
    vst3::IPlugView* view_ = nullptr;
    HWND parent_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_win32 LIBRARY\n");
        return 2;
    }
    const host::Module module(argv[1]);
    host::Plugin plugin(module.factory());
    Lines lines;
    Driver(plugin).run(lines);
    return 0;
}
