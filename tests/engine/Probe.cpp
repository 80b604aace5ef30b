/*
 * Publishes the component's fields and operations under string names and appends each noted call
 * to one function-local static journal, which lasts from test to test until someone clears it.
 */
#include "Probe.h"

ENGINE_REGISTER_COMPONENT(Probe)

void Probe::Describe(engine::TypeBuilder<Probe>& type) {
    type.Field("counter", &Probe::counter)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("items", &Probe::items)
        .Op("Tick", &Probe::Tick)
        .Op("Add", &Probe::Add);
}

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Tick() {
    ++counter;
    Note("Tick");
}

void Probe::Note(const char* what) { Journal().push_back(gameObject()->name + "." + what); }
