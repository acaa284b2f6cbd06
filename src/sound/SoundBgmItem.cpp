/*
 * Binds a list row to a track and shows whether that track could be had. Setup writes the name,
 * then starts LoadSound, which tries a load first and a download only if that fails, reporting
 * through the three state methods. Those methods set the two status nodes and the toggle together.
 * A widget reference that comes back null is skipped.
 */
#include "sound/SoundBgmItem.h"

#include "runtime/requests/DownloadFileRequest.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Fundamental::Sounds {

SoundBgmItem::SoundBgmItem(Engine::Node& node, Engine::RoutineHost& host, Parts parts)
    : InfinityItemWrapper(node),
      nameLabel(parts.nameLabel),
      toggle(parts.toggle),
      downloading(parts.downloading),
      downloadFailed(parts.downloadFailed),
      _routines(host) {}

bool SoundBgmItem::On() const {
    const Engine::Toggle* t = toggle.Get();
    return t && t->IsOn();
}

void SoundBgmItem::Setup(const Vantel::BGMConfig::Item& config) {
    if (Engine::Text* label = nameLabel.Get()) label->SetOutsideText(config.name);
    _uri = config.uri;
    // A reused row drops the fetch of the track it showed before.
    _routines.StopAll();
    // The routine takes its own copy of the uri, which stays good across its waits even if _uri
    // changes.
    _routines.Start(LoadSound(config.uri));
}

void SoundBgmItem::SetSelected(bool selected) {
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(selected, false);
}

void SoundBgmItem::StartDownload() {
    if (Engine::Node* n = downloading.Get()) n->SetActive(true);
    if (Engine::Node* n = downloadFailed.Get()) n->SetActive(false);
    if (Engine::Toggle* t = toggle.Get()) t->SetInteractable(false);
}

void SoundBgmItem::DownloadSuccess() {
    if (Engine::Node* n = downloading.Get()) n->SetActive(false);
    if (Engine::Node* n = downloadFailed.Get()) n->SetActive(false);
    if (Engine::Toggle* t = toggle.Get()) t->SetInteractable(true);
}

void SoundBgmItem::DownloadFail() {
    if (Engine::Node* n = downloading.Get()) n->SetActive(false);
    if (Engine::Node* n = downloadFailed.Get()) n->SetActive(true);
    // Interaction stays off from StartDownload, so a row whose track did not arrive can't be
    // picked until DownloadSuccess runs.
    SetSelected(false);
}

Engine::Routine SoundBgmItem::LoadSound(std::string uri) {
    StartDownload();
    auto load = Libraries::LoadFileRequest::Make(uri);
    co_await load->WaitFinish();
    if (load->success()) {
        DownloadSuccess();
        co_return;
    }
    auto download = Libraries::DownloadFileRequest::Make(uri);
    co_await download->WaitFinish();
    if (download->success()) {
        DownloadSuccess();
    } else {
        DownloadFail();
    }
}

}  // namespace Fundamental::Sounds
