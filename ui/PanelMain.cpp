#include "ui/PanelMain.h"

#include "engine/platform/Application.h"
#include "game/DataModel.h"

ENGINE_REGISTER_COMPONENT(PanelMain)

void PanelMain::Describe(engine::TypeBuilder<PanelMain>& type) {
    type.Field("storeWebPage", &PanelMain::storeWebPage)
        .Op("rateus", &PanelMain::rateus)
        .Op("exit", &PanelMain::exit);
}

void PanelMain::Start() {
    DataModel& record = DataModel::Instance();
    record.SetGameTimes(record.gameTimes() + 1);
}

void PanelMain::rateus() {
    // A desktop has no store app to take a market link: it gets the store's web page.
    // OpenURL logs the link it was given.
    const bool web =
        engine::Application::platform() == engine::RuntimePlatform::Desktop && !storeWebPage.empty();
    engine::Application::OpenURL((web ? storeWebPage : std::string("market://details?id=")) +
                                 engine::Application::identifier());
}

void PanelMain::exit() { engine::Application::Quit(); }
