/*
 * Schedules the call list on each enable and cancels it on disable, so hiding and showing again
 * starts the delay afresh.
 */
#include "ui/CallOnEnable.h"

ENGINE_REGISTER_COMPONENT(CallOnEnable)

void CallOnEnable::Describe(engine::TypeBuilder<CallOnEnable>& type) {
    type.Field("delay", &CallOnEnable::delay)
        .Field("calls", &CallOnEnable::calls)
        .Op("Run", &CallOnEnable::Run);
}

void CallOnEnable::OnEnable() { Invoke(&CallOnEnable::Run, delay); }

void CallOnEnable::OnDisable() { CancelInvoke(); }

void CallOnEnable::Run() { calls.Invoke(); }
