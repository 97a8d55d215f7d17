#pragma once
// The promotion's image look-up and download. An image named by the document is looked for in
// the caches directory (a copy downloaded before), then among the built-in images (imageDir +
// name in the resources), then downloaded from the server (getIconsURL + name) into the caches
// directory, where it stays for good. A map from file name to the directory where the file was
// found lives for the run.
//
// File names come from the document: a name that is empty, holds a path separator or is "."
// or ".." is refused (WARNING "Refused image file name '<name>'") and treated as missing; it is
// never looked up, recorded or downloaded.
//
// Only check() and fetchImages() download; the screens look up caches and built-in images
// themselves (Utils::locateImage) and record the result with setImagePath().

#include <optional>
#include <string>

#include "engine/core/Directories.hpp"

namespace ImageCache {

// Caches directory, else built-in, else a download. Records the directory at once, or when the
// download ends with a picture in place. A 404 records nothing (exception hit, ERROR); any other
// end sends the "Images"/"Download" event hit. A body that is not a picture (an error page), or
// a picture larger than the game shows (engine::PictureSize::showable, read from its header
// without decoding it), is removed rather than kept under the image's name, so a later
// prefetch asks the server again. A body over input_limits::kImageReplyBytes ends the download
// as a network error and leaves nothing.
void check(const std::string& filename, bool isExperiment = false);
// The prefetch: icon, promoicon and experiment variants of every app of moregames.apps, then
// the three backgrounds. Without moregames.apps nothing at all (ERROR).
void fetchImages();

// The directory recorded for the file (caches or resource), or nothing.
std::optional<engine::BaseDir> getImagePath(const std::string& filename);
void setImagePath(const std::string& filename, engine::BaseDir path);
// Records the placeholder picture (a resource path) shown in place of the file.
void setPlaceHolder(const std::string& filename, const std::string& image);
std::optional<std::string> getPlaceHolder(const std::string& filename);
// Forgets the recorded paths and placeholders (the files stay).
void clearCache();

}  // namespace ImageCache
