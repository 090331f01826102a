// The speech unit as a plugin: espeak-ng and Qt Multimedia are loaded with it, not with
// the program.
#pragma once

#include "speech_engine.h"
#include "speech_service.h"

#include <QObject>

#include <memory>

namespace quil::speech {

class SpeechPlugin : public QObject, public SpeechEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloraSpeechEngine_iid)
    Q_INTERFACES(quil::speech::SpeechEngine)
public:
    SpeechPlugin();
    ~SpeechPlugin() override;

    QString Unavailable(Voice voice) override;
    void Say(const QString& text, Voice voice, bool slow) override;
    void Stop() override;
    void SetFirstBufferHook(std::function<void()> hook) override;

private:
    std::unique_ptr<SpeechService> service_;
};

} // namespace quil::speech
