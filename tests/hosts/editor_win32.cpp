// editor_win32: the editor in a window of a host's, driven line by line from outside, so that a script can
// look at the screen and move the mouse with tools of the X server under Wine. A library whose name ends
// in .dll is taken for a VST2 library, any other for the inner file of a VST3 bundle.
//
// Commands on standard input, each answered by one line that starts with "> ":
//   open                the view in a fresh top-level window at the screen's top left: "> open W H"
//   value TITLE         a parameter's normalized value
//   edits TITLE         the gestures and edits the host heard on it since the last ask: "> edits B P E"
//   keys                how many keys reached the host's window since the last ask: "> keys N"
//   resize W H          resizes the host's window to the nearest size the view takes, as a host does after a
//                       drag on its frame: "> size W H" as the editor's window then has it, or
//                       "> unsupported" for VST2, which has no way for a host to resize an editor
//   close               removed(): "> closed N", N the windows left in the host's window
//   quit
// The message loop runs all the while, as a host's does.

#include "host/module.h"
#include "host/plugin.h"
#include "host/vst2plugin.h"

#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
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

/// An instance's editor as the driver sees it, whatever the format.
class Editor {
public:
    struct Size {
        int width, height;
    };
    struct Edits {
        int begins, performs, ends;
    };

    virtual ~Editor() = default;
    /// Makes the view, whose size the host's window is given before the view is put in it.
    virtual Size create() = 0;
    virtual bool attach(HWND parent) = 0;
    /// After the host's window has taken `wanted`; nothing when the format has no such call.
    virtual std::optional<Size> resize(Size wanted) = 0;
    virtual void remove() = 0;
    virtual double value(const std::string& title) = 0;
    /// Since the last ask.
    virtual Edits edits(const std::string& title) = 0;
};

class VST3Editor final : public Editor {
public:
    explicit VST3Editor(const std::string& library) : module_(library), plugin_(module_.factory()) {}

    Size create() override {
        view_ = plugin_.controller().createView(vst3::kEditorView);
        vst3::ViewRect size{};
        view_->getSize(&size);
        return {size.width(), size.height()};
    }
    bool attach(HWND parent) override {
        parent_ = parent;
        view_->setFrame(&plugin_.application());
        return view_->attached(parent, "HWND") == vst3::kResultTrue;
    }
    std::optional<Size> resize(Size wanted) override {
        vst3::ViewRect size{0, 0, wanted.width, wanted.height};
        view_->checkSizeConstraint(&size);
        SetWindowPos(parent_, nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER);
        view_->onSize(&size);
        return Size{size.width(), size.height()};
    }
    void remove() override {
        view_->removed();
        view_->release();
        view_ = nullptr;
    }
    double value(const std::string& title) override {
        return plugin_.controller().getParamNormalized(plugin_.parameter(title).id);
    }
    Edits edits(const std::string& title) override {
        const ParamID id = plugin_.parameter(title).id;
        Edits edits{};
        for (const host::Notice& notice : plugin_.application().takeNotices())
            if (notice.idOrFlags == id) {
                edits.begins += notice.kind == host::Notice::beginEdit;
                edits.performs += notice.kind == host::Notice::performEdit;
                edits.ends += notice.kind == host::Notice::endEdit;
            }
        return edits;
    }

private:
    host::Module module_;
    host::Plugin plugin_;
    vst3::IPlugView* view_ = nullptr;
    HWND parent_ = nullptr;
};

class VST2Editor final : public Editor {
public:
    explicit VST2Editor(const std::string& library) : plugin_(library) {}

    Size create() override {
        zarvo::vst2::ERect* rect = nullptr;
        plugin_.dispatch(zarvo::vst2::effEditGetRect, 0, 0, &rect);
        return rect ? Size{rect->right - rect->left, rect->bottom - rect->top} : Size{0, 0};
    }
    bool attach(HWND parent) override {
        return plugin_.dispatch(zarvo::vst2::effEditOpen, 0, 0, parent) == 1;
    }
    std::optional<Size> resize(Size) override { return std::nullopt; }
    void remove() override { plugin_.dispatch(zarvo::vst2::effEditClose); }
    double value(const std::string& title) override { return plugin_.value(plugin_.parameter(title)); }
    Edits edits(const std::string& title) override {
        const auto edits = plugin_.takeEdits(plugin_.parameter(title));
        return {edits.begins, edits.performs, edits.ends};
    }

private:
    host::Vst2Plugin plugin_;
};

class Driver {
public:
    explicit Driver(Editor& editor) : editor_(editor) {}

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
            reply(std::to_string(editor_.value(rest(words))));
        else if (command == "keys")
            reply("keys " + std::to_string(std::exchange(hostKeys, 0)));
        else if (command == "edits")
            edits(rest(words));
        else if (command == "resize")
            resize(words);
        else if (command == "close")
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

    void open() {
        const Editor::Size size = editor_.create();
        static const wchar_t* hostClass = registerHostClass();
        parent_ = CreateWindowExW(0, hostClass, L"host", WS_POPUP | WS_VISIBLE, 0, 0, size.width, size.height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        reply(editor_.attach(parent_)
                  ? "open " + std::to_string(size.width) + " " + std::to_string(size.height)
                  : "refused");
    }

    void resize(std::istringstream& words) {
        Editor::Size wanted{};
        words >> wanted.width >> wanted.height;
        if (!editor_.resize(wanted))
            return reply("unsupported");
        RECT area{};
        GetClientRect(GetWindow(parent_, GW_CHILD), &area);
        reply("size " + std::to_string(area.right) + " " + std::to_string(area.bottom));
    }

    void edits(const std::string& title) {
        const Editor::Edits edits = editor_.edits(title);
        reply("edits " + std::to_string(edits.begins) + " " + std::to_string(edits.performs) + " " +
              std::to_string(edits.ends));
    }

    void close() {
        editor_.remove();
        const int left = countChildren(parent_);
        DestroyWindow(parent_);
        reply("closed " + std::to_string(left));
    }

    Editor& editor_;
    HWND parent_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_win32 LIBRARY\n");
        return 2;
    }
    const std::string library = argv[1];
    std::unique_ptr<Editor> editor;
    if (library.ends_with(".dll"))
        editor = std::make_unique<VST2Editor>(library);
    else
        editor = std::make_unique<VST3Editor>(library);
    Lines lines;
    Driver(*editor).run(lines);
    return 0;
}
