// What the program sees of the speech unit, which it loads only when speech is first
// wanted: a Qt plugin that implements this interface.
#pragma once

#include "voices.h"

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

namespace quil::speech {

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Why this voice cannot be heard now (no voice data, no sound output); empty when it can.
    virtual QString Unavailable(Voice voice) = 0;
    // Starts speaking and returns at once; stops whatever was being said.
    virtual void Say(const QString& text, Voice voice, bool slow) = 0;
    virtual void Stop() = 0;
    // For measurements: called on the playback thread when the first samples of a
    // request have been handed to the sound output.
    virtual void SetFirstBufferHook(std::function<void()> hook) = 0;
};

} // namespace quil::speech

#define QuilloraSpeechEngine_iid "org.quillora.SpeechEngine/1"
Q_DECLARE_INTERFACE(quil::speech::SpeechEngine, QuilloraSpeechEngine_iid)
