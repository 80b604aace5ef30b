#include "ui/PanelMain.h"

#include "engine/platform/Application.h"
#include "game/DataModel.h"

ENGINE_REGISTER_COMPONENT(PanelMain)

void PanelMain::Describe(engine::TypeBuilder<PanelMain>& type) {
    type.Op("rateus", &PanelMain::rateus).Op("exit", &PanelMain::exit);
}

void PanelMain::Start() {
    DataModel& record = DataModel::Instance();
    record.SetGameTimes(record.gameTimes() + 1);
}

void PanelMain::rateus() {
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void PanelMain::exit() { engine::Application::Quit(); }
