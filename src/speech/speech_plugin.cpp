/*
 * Passes the plugin interface's calls to one service, made with the default data folder when the
 * plugin is constructed, which starts its threads, and destroyed with it.
 */
#include "speech_plugin.h"

namespace quil::speech {

SpeechPlugin::SpeechPlugin() : service_(std::make_unique<SpeechService>()) {}

SpeechPlugin::~SpeechPlugin() = default;

QString SpeechPlugin::Unavailable(Voice voice) {
    return service_->Unavailable(voice);
}

void SpeechPlugin::Say(const QString& text, Voice voice, bool slow) {
    service_->Say(text, voice, slow);
}

void SpeechPlugin::Stop() {
    service_->Stop();
}

void SpeechPlugin::SetFirstBufferHook(std::function<void()> hook) {
    service_->SetFirstBufferHook(std::move(hook));
}

} // namespace quil::speech
