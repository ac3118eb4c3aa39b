/*
 * Checks how a component type keeps one registered instance through creation, inactivity and
 * destruction. Each test builds game objects in its own TestScene and asks AudioHub for its
 * instance, with a LogCapture in place before the components so their warnings are recorded. Where
 * a test uses both calls, Exists() comes before the lookup it guards, because Instance() can
 * itself register a live component that it finds.
 */
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/singleton_component.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {

class AudioHub : public SingletonComponent<AudioHub> {
public:
    bool AwakeSawItself = false;

protected:
    // True only if registration came before Awake; a refused second hub gets the first one from
    // Instance() and stays false.
    void Awake() override { AwakeSawItself = Instance() == this; }
};

namespace {

TEST(SingletonComponentTest, RegistersOnCreationAndKeepsTheFirst) {
    TestScene scene;
    LogCapture log;
    auto& first = scene.Add<AudioHub>("First");
    auto& second = scene.Add<AudioHub>("Second");
    EXPECT_TRUE(first.AwakeSawItself);
    EXPECT_FALSE(second.AwakeSawItself);
    EXPECT_EQ(AudioHub::Instance(), &first);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{
                  "[SingletonComponent] Instance already set for type pw::AudioHub"});
    EXPECT_FALSE(second.SetInstance());
    EXPECT_TRUE(first.SetInstance());
}

TEST(SingletonComponentTest, MissingInstanceWarnsThenIsFoundOnceCreated) {
    TestScene scene;
    LogCapture log;
    EXPECT_FALSE(AudioHub::Exists());
    EXPECT_EQ(AudioHub::Instance(), nullptr);
    EXPECT_EQ(
        log.Warnings(),
        std::vector<std::string>{
            "[SingletonComponent] Returning null instance for component of type pw::AudioHub."});
    // Created asleep (inactive object): not registered yet, and not found while inactive.
    GameObject& holder = scene.Create("Holder");
    holder.SetActive(false);
    auto& hub = holder.AddComponent<AudioHub>();
    EXPECT_FALSE(AudioHub::Exists());
    holder.SetActive(true);
    EXPECT_EQ(AudioHub::Instance(), &hub);
}

TEST(SingletonComponentTest, LookupRegistersAnUnregisteredLiveComponent) {
    TestScene scene;
    LogCapture log;
    auto& first = scene.Add<AudioHub>("First");
    auto& second = scene.Add<AudioHub>("Second");  // refused: the first one is registered
    GameObject::DestroyImmediate(&first.Owner());
    // Losing the first hub does not promote the second. The Instance() call below does that, so
    // this check must come before it.
    EXPECT_FALSE(AudioHub::Exists());
    EXPECT_EQ(AudioHub::Instance(), &second);
    EXPECT_TRUE(AudioHub::Exists());
    EXPECT_EQ(log.CountWarnings("Returning null instance"), 0);
}

TEST(SingletonComponentTest, DestroyedInstanceReadsAsAbsent) {
    TestScene scene;
    LogCapture log;
    auto& hub = scene.Add<AudioHub>("Hub");
    EXPECT_TRUE(AudioHub::Exists());
    GameObject::Destroy(&hub.Owner());
    // Destroy is given a frame to take effect, unlike DestroyImmediate, whose result is checked at
    // once.
    scene.RunFrame();
    EXPECT_FALSE(AudioHub::Exists());
    EXPECT_EQ(AudioHub::Instance(), nullptr);
    EXPECT_EQ(log.CountWarnings("Returning null instance"), 1);
}

}  // namespace
}  // namespace pw
