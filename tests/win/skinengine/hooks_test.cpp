// The two hook pairs every skin object relies on: WindowSubclass (a window's procedure) and
// MethodHook (a toolkit control's WindowProc). One table runs on both: detaching from inside the
// handler, detaching while a foreign hook sits on top (the foreign hook and the original still
// get every message; the object that detached is gone and never called), a second attach.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skinengine/method_hook.h"
#include "skinengine/window_subclass.h"
#include "support/win_test_support.h"
#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/panel.h"

namespace {

using namespace skinengine;
using toolkit::TMessage;
using toolkit::TWndMethod;

constexpr UINT kProbe = WM_APP + 7;

// Counts the probe messages that reach one layer and passes everything on.
struct Layer {
    int probes = 0;
    bool detachOnProbe = false;
    std::function<void(TMessage&)> passOn;
    std::function<void()> detach;

    static void handle(void* context, TMessage& message)
    {
        auto* layer = static_cast<Layer*>(context);
        if (message.Msg == kProbe) {
            ++layer->probes;
            if (layer->detachOnProbe) layer->detach();
        }
        layer->passOn(message);
    }
    TWndMethod method() { return TWndMethod(this, &Layer::handle); }
};

int gOriginalProbes = 0;

LRESULT CALLBACK originalProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe) ++gOriginalProbes;
    return DefWindowProcW(window, msg, wParam, lParam);
}

// One kind of hook over one target: a plain window, or a toolkit panel.
class Target {
public:
    virtual ~Target() = default;
    // Hooks `layer` on top of whatever is installed now; the returned object is the hook.
    virtual std::shared_ptr<void> hook(Layer& layer) = 0;
    virtual bool attachAgain(void* hookObject, Layer& layer) = 0;
    virtual void probe() = 0;
    virtual int originalProbes() = 0;
};

class WindowTarget : public Target {
public:
    WindowTarget()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = originalProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VellumoHookProbe";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, L"VellumoHookProbe", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        gOriginalProbes = 0;
    }
    ~WindowTarget() override { DestroyWindow(window_); }
    std::shared_ptr<void> hook(Layer& layer) override
    {
        auto subclass = std::make_shared<WindowSubclass>();
        WindowSubclass* raw = subclass.get();
        layer.passOn = [raw](TMessage& m) { raw->CallPrevious(m); };
        layer.detach = [raw] { raw->Detach(); };
        EXPECT_TRUE(subclass->Attach(window_, layer.method(), true));
        return subclass;
    }
    bool attachAgain(void* hookObject, Layer& layer) override
    {
        return static_cast<WindowSubclass*>(hookObject)->Attach(window_, layer.method(), true);
    }
    void probe() override { SendMessageW(window_, kProbe, 0, 0); }
    int originalProbes() override { return gOriginalProbes; }

private:
    HWND window_ = nullptr;
};

class ControlTarget : public Target {
public:
    ControlTarget() : form_(new toolkit::TForm(nullptr))
    {
        // original_ is declared first: it outlives the form, whose going still calls it.
        panel_ = new toolkit::TPanel(form_.get());
        panel_->SetParent(form_.get());
        // The bottom layer stands for the control's own procedure.
        original_.passOn = [this](TMessage& m) { panel_->WndProc(m); };
        panel_->SetWindowProc(original_.method());
    }
    std::shared_ptr<void> hook(Layer& layer) override
    {
        auto hook = std::make_shared<MethodHook>();
        MethodHook* raw = hook.get();
        layer.passOn = [raw](TMessage& m) { raw->CallPrevious(m); };
        layer.detach = [raw] { raw->Detach(); };
        EXPECT_TRUE(hook->Attach(panel_, layer.method()));
        return hook;
    }
    bool attachAgain(void* hookObject, Layer& layer) override
    {
        return static_cast<MethodHook*>(hookObject)->Attach(panel_, layer.method());
    }
    void probe() override { panel_->Perform(kProbe); }
    int originalProbes() override { return original_.probes; }

private:
    Layer original_;
    toolkit::TOwned<toolkit::TForm> form_;
    toolkit::TPanel* panel_ = nullptr;  // owned by the form
};

struct Case {
    const char* name;
    std::unique_ptr<Target> (*make)();
};

class HookPairTest : public ::testing::TestWithParam<Case> {};

TEST_P(HookPairTest, DetachInsideItsOwnHandlerPassesThatMessageOnAndLaterOnesGoStraightThrough)
{
    auto target = GetParam().make();
    auto ours = std::make_unique<Layer>();
    ours->detachOnProbe = true;
    auto hook = target->hook(*ours);
    target->probe();
    EXPECT_EQ(ours->probes, 1);
    EXPECT_EQ(target->originalProbes(), 1);
    target->probe();
    EXPECT_EQ(ours->probes, 1);
    EXPECT_EQ(target->originalProbes(), 2);
}

TEST_P(HookPairTest, DetachUnderAForeignHookKeepsMessagesFlowingAndNeverCallsTheFreedObject)
{
    auto target = GetParam().make();
    auto ours = std::make_unique<Layer>();
    auto hook = target->hook(*ours);
    Layer foreign;
    auto foreignHook = target->hook(foreign);
    target->probe();
    EXPECT_EQ(ours->probes, 1);

    hook.reset();  // the hook object goes, detaching under the foreign hook
    target->probe();
    target->probe();
    EXPECT_EQ(ours->probes, 1) << "a detached handler was called";
    EXPECT_EQ(foreign.probes, 3);
    EXPECT_EQ(target->originalProbes(), 3);

    foreignHook.reset();  // the foreign hook leaves too: the original still gets everything
    target->probe();
    EXPECT_EQ(target->originalProbes(), 4);
}

TEST_P(HookPairTest, ASecondAttachIsRefused)
{
    auto target = GetParam().make();
    Layer ours, other;
    auto hook = target->hook(ours);
    EXPECT_FALSE(target->attachAgain(hook.get(), other));
    target->probe();
    EXPECT_EQ(ours.probes, 1);
    EXPECT_EQ(other.probes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothHooks, HookPairTest,
    ::testing::Values(Case{"WindowSubclass", [] { return std::unique_ptr<Target>(new WindowTarget); }},
                      Case{"MethodHook", [] { return std::unique_ptr<Target>(new ControlTarget); }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
