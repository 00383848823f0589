// What the page does for the game (platform/web/canvas_library.js). Colours are packed RGBA,
// red in the top byte; positions are canvas pixels, origin top-left.
#pragma once

#include <cstdint>

extern "C" {
// The canvas's size on the page in device pixels (its CSS size times the device's ratio).
void zc_canvas_pixels(int size[2]);
// shown: the frame is shown, not read back, so playing clips may be the page's own elements.
void zc_begin_frame(int width, int height, uint32_t rgba, int shown);
void zc_end_frame();
void zc_clip(int x, int y, int w, int h);
void zc_fill(int x, int y, int w, int h, uint32_t rgba, float alpha, float radius);
void zc_disc(float x, float y, float radius, uint32_t rgba, float alpha);
// The sprite's size in its own pixels, 0 x 0 until it has loaded.
void zc_sprite_size(const char* name, int size[2]);
void zc_sprite(const char* name, int x, int y, int w, int h, uint32_t rgba, float alpha);
// The face's ascent and line height in pixels at this size (faces as enum class Face).
void zc_font_metrics(int pixelSize, int face, float out[2]);
float zc_measure(const char* text, int pixelSize, int face);
void zc_text(const char* text, float x, float baseline, int pixelSize, int face, uint32_t rgba,
             float alpha, float scaleX, float scaleY);
int zc_video_open(const char* address);
int zc_video_state(int video, int size[2]);
int zc_video_draw(int video, int x, int y, int w, int h, float alpha);
void zc_video_close(int video);
int zc_read_pixels(uint8_t* rgb, int width, int height);
void zc_open_tab(const char* address);
void zc_set_language(const char* language, const char* title);
void zc_persist();
// Copies the text (platform/web/page/clipboard.js); 0 when the page has no clipboard at all.
int zc_clipboard_write(const char* text);
// Asks the page for the clipboard's text; it answers through zumbly_clipboard_text.
void zc_clipboard_read();
// Opens the browser's share sheet with the PNG file attached; 0 when it shares no files.
int zc_share(const char* title, const char* text, const uint8_t* png, int size);
}

extern "C" {
int zc_fetch_start(const char* address, int timeoutMs, int maxBytes);
int zc_fetch_state(int request, int* length);
void zc_fetch_take(int request, char* out);
int zc_sound_play(const char* path, float volume, float pitch, int loop);
void zc_sound_stop(int voice);
int zc_sound_playing(int voice);
void zc_sound_volume(int voice, float volume);
}

extern "C" {
// Milliseconds since 1970, UTC.
double zc_date_now();
// East of Greenwich is positive, at that instant (milliseconds since 1970).
int zc_utc_offset_seconds(double milliseconds);
}
