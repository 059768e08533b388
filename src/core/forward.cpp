// The methods that hand their call to one service unchanged.
#include "core/core.hpp"

namespace talvinor::core {

// Errors from the audio service are returned unchanged, and a muted service yields a null
// reference.
Result<audio::SoundRef> Context::LoadSound(const std::string& name) {
  return Audio.LoadSound(name);
}
Error Context::PlaySound(const audio::SoundRef& s) { return Audio.PlaySound(s); }
Error Context::PlaySoundLoop(const audio::SoundRef& s) { return Audio.PlaySoundLoop(s); }
Error Context::StopSound(const audio::SoundRef& s) { return Audio.StopSound(s); }
Error Context::LoadPlaySound(const std::string& name) { return Audio.LoadPlaySound(name); }
Error Context::LoadPlayVoice(const std::string& name) {
  // The language directory is put in front of the name, and the audio service then adds "voices/"
  // and ".ogg". If Lang.Dir() gave "en", the name "guard/3" would play "voices/en/guard/3.ogg".
  // The string is built even when audio is muted.
  return Audio.LoadPlayVoice(Lang.Dir() + "/" + name);
}
Error Context::StopVoice() { return Audio.StopVoice(); }
Error Context::LoadPlayMusic(const std::string& name) { return Audio.LoadPlayMusic(name); }

bool Context::PollKey(std::int64_t k) { return Input.PollKey(k); }
bool Context::PollKeys(std::initializer_list<std::int64_t> keys) { return Input.PollKeys(keys); }
std::string Context::PollSym128() { return Input.PollSym128(); }
bool Context::PollBtn(unsigned b) { return Input.PollBtn(b); }
std::pair<std::int64_t, std::int64_t> Context::MousePos() const { return Input.MousePos(); }
bool Context::PosInRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
  return Input.PosInRect(x, y, w, h);
}
bool Context::PosOnEdge() const { return Input.PosOnEdge(); }
std::int64_t Context::PollWheel() { return Input.PollWheel(); }
void Context::LockOrient() { Input.LockOrient(); }
void Context::UnlockOrient() { Input.UnlockOrient(); }
std::pair<double, double> Context::Orient() const { return Input.Orient(); }
void Context::SetOrient(double yaw, double pitch) { Input.SetOrient(yaw, pitch); }
std::pair<double, double> Context::Dir() const { return Input.Dir(); }

// The language table's error for a file is passed up unchanged.
Error Context::LangAdd(const std::string& file) { return Lang.Add(file); }
std::string Context::LangGet(const std::string& id) const { return Lang.Get(id); }
std::string Context::LangFullDir() const { return Lang.FullDir(); }

std::int64_t Context::GetTime() const { return Time.Get(); }

// Video is a pointer that Init fills, and every renderer forward dereferences it without a check.
// These calls therefore need a Context whose Video is set.
Result<video::AnimageRef> Context::LoadAnimage(const std::string& name) {
  return Video->LoadAnimage(name);
}
void Context::DrawAnimage(const video::AnimageRef& a, std::int64_t x, std::int64_t y, bool mix,
                          bool centred) {
  Video->DrawAnimage(a, x, y, mix, centred);
}
void Context::PanAnimage(const video::AnimageRef& a, std::int64_t x, std::int64_t y, bool mix) {
  Video->PanAnimage(a, x, y, mix);
}
void Context::DrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                       std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool fill) {
  Video->DrawRect(x, y, w, h, r, g, b, a, fill);
}
video::StrImage Context::MakeStrImage(video::Font f, const std::string& s, bool wrapped,
                                      std::int64_t wrapw, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b) {
  // The string image comes back by value from the renderer.
  return Video->MakeStrImage(f, s, wrapped, wrapw, r, g, b);
}
std::size_t Context::FitStr(video::Font f, const std::string& s, std::int64_t width) const {
  return Video->FitStr(f, s, width);
}
void Context::DrawStrImage(const video::AnimageRef& a, std::int64_t x, std::int64_t y,
                           std::uint8_t bga) {
  Video->DrawStrImage(a, x, y, bga);
}
std::pair<std::int64_t, std::int64_t> Context::DrawStr(video::Font f, const std::string& s,
                                                       std::int64_t x, std::int64_t y, bool clamp,
                                                       std::uint8_t r, std::uint8_t g,
                                                       std::uint8_t b, std::uint8_t bga) {
  return Video->DrawStr(f, s, x, y, clamp, r, g, b, bga);
}
std::pair<std::int64_t, std::int64_t> Context::DrawStrWrapped(video::Font f, const std::string& s,
                                                              std::int64_t wrapw, std::int64_t x,
                                                              std::int64_t y, bool clamp,
                                                              std::uint8_t r, std::uint8_t g,
                                                              std::uint8_t b, std::uint8_t bga) {
  return Video->DrawStrWrapped(f, s, wrapw, x, y, clamp, r, g, b, bga);
}
Error Context::LoadFont(const std::string& name, std::int64_t size) {
  return Video->LoadFont(name, size);
}
std::int64_t Context::FontHeight(video::Font f) const { return Video->FontHeight(f); }
void Context::LockDraw() { Video->LockDraw(); }
// The renderer's Clear and ForceClear carry the Video prefix only at this level.
void Context::VideoClear() { Video->Clear(); }
void Context::VideoForceClear() { Video->ForceClear(); }
void Context::Shotscreen() { Video->Shotscreen(); }
void Context::SetCrossfade(bool on, std::int64_t level) { Video->SetCrossfade(on, level); }
void Context::SetFade(bool on, std::int64_t level) { Video->SetFade(on, level); }
void Context::DrawBlurScreenshot() { Video->DrawBlurScreenshot(); }
// The renderer's W, H, FPS and NumCPU are exposed under Video-prefixed names.
std::int64_t Context::VideoW() const { return Video->W(); }
std::int64_t Context::VideoH() const { return Video->H(); }
double Context::VideoFPS() const { return Video->FPS(); }
std::int64_t Context::VideoNumCPU() const { return Video->NumCPU(); }
// The orientation is read from the input service at the time of the call, so a SetOrient made
// earlier in the same pass already shows in this frame's panorama.
void Context::DrawPanForOrient() {
  const auto [yaw, pitch] = Input.Orient();
  Video->DrawPan(yaw, pitch);
}
void Context::RunAnimage(const video::AnimageRef& a, double rate, std::int64_t start,
                         std::int64_t repeats) {
  // This call goes to the animage itself rather than to the renderer, so it does not touch Video,
  // but a must not be null.
  a->Run(rate, start, repeats);
}

}  // namespace talvinor::core
