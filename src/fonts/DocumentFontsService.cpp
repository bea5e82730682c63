#include "fonts/DocumentFontsService.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <openssl/evp.h>

#include "app/logging/Logger.h"
#include "fonts/FontLoadException.h"
#include "fonts/MissingFontFace.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"
#include "style/TextStyle.h"

namespace Ostrel::Fonts {

namespace {

constexpr const char* DocumentFontsLogTag = "Fonts      ";

std::string Sha1Hex(const gfx::SKData& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.Data(), bytes.Size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

gfx::SKData::Ptr ReadFontEntry(std::istream& in, std::uint64_t declared, const std::string& name) {
    if (declared > DocumentFontsService::MaxFontFileSize)
        throw IOException("The font entry \"" + name + "\" is too large.");
    std::vector<uint8_t> bytes;
    bytes.reserve(std::size_t(declared));
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > DocumentFontsService::MaxFontFileSize)
            throw IOException("The font entry \"" + name + "\" is too large.");
    }
    if (in.bad()) throw IOException("The font entry \"" + name + "\" cannot be read.");
    return gfx::SKData::Create(std::move(bytes));
}

// The face of a font file whose PostScript name is wanted; the first face when none has it.
gfx::SKTypeface::Ptr OpenFace(const gfx::SKData::Ptr& data, const std::string& postScriptName, std::string& error) {
    const int count = gfx::SKTypeface::FaceCount(*data);
    if (count <= 0) {
        error = "not a font";
        return nullptr;
    }
    gfx::SKTypeface::Ptr first;
    for (int i = 0; i < count; ++i) {
        auto typeface = gfx::SKTypeface::FromData(data, i, &error);
        if (!typeface) continue;
        if (postScriptName.empty() || typeface->PostScriptName() == postScriptName) return typeface;
        if (!first) first = typeface;
    }
    return first;
}

std::shared_ptr<EmbeddedFontFace> FaceOf(const gfx::SKTypeface::Ptr& typeface, const gfx::SKData::Ptr& data,
                                         std::string family, std::string key, const std::string& fileName) {
    const auto style = typeface->FontStyle();
    EmbeddedFontFace::Info info;
    info.FamilyName = family.empty() ? typeface->FamilyName() : std::move(family);
    info.PostScriptName = key.empty() ? typeface->PostScriptName() : std::move(key);
    info.Name = typeface->StyleName().empty() ? "Regular" : typeface->StyleName();
    info.FileName = fileName;
    info.Weight = std::uint16_t(style.weight);
    info.Width = std::uint8_t(style.width);
    info.Style = style.slant == gfx::SKFontStyleSlant::Italic    ? FontStyleFlags::Italic
                 : style.slant == gfx::SKFontStyleSlant::Oblique ? FontStyleFlags::Oblique
                                                                 : FontStyleFlags::None;
    return std::make_shared<EmbeddedFontFace>(std::move(info), data, typeface->TtcIndex());
}

} // namespace

DocumentFontsService::DocumentFontsService(std::shared_ptr<IFontsService> fonts,
                                           std::shared_ptr<IMissingFontsService> missingFonts,
                                           std::shared_ptr<IFontsDocument> document)
    : m_fonts(std::move(fonts)), m_missingFonts(std::move(missingFonts)), m_document(document) {}

DocumentFontsService::~DocumentFontsService() = default;

std::string DocumentFontsService::StripFolder(std::string_view name) {
    if (name.size() > 6 && FontCatalogue::Fold(name.substr(0, 6)) == "fonts/") name.remove_prefix(6);
    return std::string(name);
}

std::string DocumentFontsService::FileNameOf(const gfx::SKData& bytes) {
    std::string extension = ".ttf";
    if (bytes.Size() >= 4) {
        const std::string_view signature(reinterpret_cast<const char*>(bytes.Data()), 4);
        if (signature == "OTTO") extension = ".otf";
        if (signature == "ttcf") extension = ".ttc";
    }
    return Sha1Hex(bytes) + extension;
}

std::string DocumentFontsService::AddFontBytes(gfx::SKData::Ptr bytes) {
    if (!bytes) throw ArgumentNullException("bytes");
    std::string name = FileNameOf(*bytes);
    std::lock_guard lock(m_mutex);
    m_bytes.try_emplace(name, std::move(bytes));
    return name;
}

gfx::SKData::Ptr DocumentFontsService::TryGetFontBytes(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bytes.find(std::string(name));
    if (it == m_bytes.end()) it = m_bytes.find(StripFolder(name));
    return it == m_bytes.end() ? nullptr : it->second;
}

gfx::SKData::Ptr DocumentFontsService::GetFontBytes(std::string_view name) const {
    auto bytes = TryGetFontBytes(name);
    if (!bytes) throw KeyNotFoundException("The document holds no font file named \"" + std::string(name) + "\".");
    return bytes;
}

std::vector<std::shared_ptr<EmbeddedFontFace>> DocumentFontsService::EmbeddedFonts() const {
    std::lock_guard lock(m_mutex);
    return m_faces;
}

bool DocumentFontsService::TryGetFontFace(std::string_view name, std::shared_ptr<EmbeddedFontFace>& face) const {
    std::lock_guard lock(m_mutex);
    for (const auto& f : m_faces)
        if (f->Key() == name) {
            face = f;
            return true;
        }
    face = nullptr;
    return false;
}

void DocumentFontsService::AddFaces(const std::vector<std::shared_ptr<EmbeddedFontFace>>& faces, bool clear) {
    std::vector<FontFace::Ptr> all;
    {
        std::lock_guard lock(m_mutex);
        if (clear) m_faces.clear();
        for (const auto& face : faces) {
            auto same = std::find_if(m_faces.begin(), m_faces.end(),
                                     [&face](const auto& f) { return f->Key() == face->Key(); });
            if (same != m_faces.end())
                *same = face;
            else
                m_faces.push_back(face);
        }
        all.assign(m_faces.begin(), m_faces.end());
    }
    m_provider.Publish(FontCatalogue::Group(all, [](const std::string& name, std::vector<FontFace::Ptr> group) {
        return std::make_shared<EmbeddedFontFamily>(name, std::move(group));
    }));
}

Task<> DocumentFontsService::FillSourceFontsAsync(std::vector<std::shared_ptr<IFontSourceEntry>> entries) {
    std::vector<Task<>> reads;
    try {
        for (const auto& entry : entries) {
            if (!entry) continue;
            // Opening reads the entry's header through the archive's shared stream: here, one at a time.
            std::shared_ptr<std::istream> stream = entry->OpenWithStreamCopy();
            if (!stream) throw IOException("The font entry \"" + entry->FullName() + "\" cannot be opened.");
            reads.push_back(
                RunAsync(WorkerPool::Shared(), [this, stream, name = entry->FullName(), length = entry->Length()] {
                    auto bytes = ReadFontEntry(*stream, length, name);
                    std::lock_guard lock(m_mutex);
                    m_bytes[StripFolder(name)] = std::move(bytes);
                }));
        }
    } catch (...) {
        reads.push_back(Task<>::FromException(std::current_exception()));
    }
    return reads.empty() ? Task<>::CompletedTask() : WhenAll(std::move(reads));
}

Task<> DocumentFontsService::LoadFontsInfoAsync(std::vector<std::shared_ptr<EmbeddedFontFace>> faces) {
    std::vector<Task<std::shared_ptr<EmbeddedFontFace>>> loads;
    for (const auto& description : faces) {
        if (!description) continue;
        loads.push_back(RunAsync(
            WorkerPool::Shared(), [self = shared_from_this(), description]() -> std::shared_ptr<EmbeddedFontFace> {
                auto data = self->TryGetFontBytes(description->FileName());
                if (!data) data = self->TryGetFontBytes(description->DataPath());
                if (!data) {
                    Logger::Log("Embedded font \"" + description->DisplayName() +
                                    "\" skipped: the document holds no file \"" + description->FileName() + "\".",
                                LogStatus::Fail, DocumentFontsLogTag);
                    return nullptr;
                }
                std::string error;
                auto typeface = OpenFace(data, description->PostScriptName(), error);
                if (!typeface) {
                    Logger::Log("Embedded font \"" + description->DisplayName() + "\" skipped: \"" +
                                    description->FileName() + "\" is not a usable font (" + error + ").",
                                LogStatus::Fail, DocumentFontsLogTag);
                    return nullptr;
                }
                return FaceOf(typeface, data, description->Family(), description->PostScriptName(),
                              description->FileName());
            }));
    }
    if (loads.empty()) return Task<>::CompletedTask();
    return WhenAll(std::move(loads))
        .ContinueWith([this](const Task<std::vector<std::shared_ptr<EmbeddedFontFace>>>& done) {
            std::vector<std::shared_ptr<EmbeddedFontFace>> loaded;
            for (auto& face : done.Get())
                if (face) loaded.push_back(std::move(face));
            // Grouped by family, families in order of first appearance.
            std::vector<std::shared_ptr<EmbeddedFontFace>> grouped;
            std::vector<bool> taken(loaded.size(), false);
            for (std::size_t i = 0; i < loaded.size(); ++i) {
                if (taken[i]) continue;
                for (std::size_t j = i; j < loaded.size(); ++j)
                    if (!taken[j] && loaded[j]->Family() == loaded[i]->Family()) {
                        taken[j] = true;
                        grouped.push_back(loaded[j]);
                    }
            }
            loaded = std::move(grouped);
            AddFaces(loaded, false);
        });
}

Task<> DocumentFontsService::ApplyEmbeddedFonts(const std::vector<std::shared_ptr<TextStyle>>& textStyles,
                                                const std::vector<std::shared_ptr<TextStyle>>& libraryTextStyles,
                                                const std::vector<std::shared_ptr<IFontTextLayer>>& pageTextLayers,
                                                const std::vector<std::shared_ptr<IFontTextLayer>>& libraryTextLayers) {
    const auto embedded = EmbeddedFonts();
    if (embedded.empty()) return Task<>::CompletedTask();
    auto replace = [&embedded](const std::shared_ptr<TextStyle>& style) {
        if (!style) return false;
        auto missing = std::dynamic_pointer_cast<MissingFontFace>(style->FontFace());
        if (!missing) return false;
        for (const auto& face : embedded)
            if (face->Key() == missing->Key()) {
                style->SetFontFace(face);
                return true;
            }
        return false;
    };
    for (const auto* styles : {&textStyles, &libraryTextStyles})
        for (const auto& style : *styles) replace(style);
    for (const auto* layers : {&pageTextLayers, &libraryTextLayers})
        for (const auto& layer : *layers) {
            if (!layer) continue;
            bool replaced = false;
            for (const auto& style : layer->FontTextStyles()) replaced |= replace(style);
            if (replaced) layer->RefreshAfterFontChange();
        }
    return Task<>::CompletedTask();
}

bool DocumentFontsService::LoadFontDirectly(const std::string& key, gfx::SKData::Ptr bytes) {
    if (key.empty() || !bytes || bytes->IsEmpty()) {
        Logger::Log("A font without a key or without data was not registered.", LogStatus::Fail, DocumentFontsLogTag);
        return false;
    }
    std::string error;
    auto typeface = OpenFace(bytes, {}, error);
    if (!typeface) {
        Logger::Log("The font \"" + key + "\" was not registered: " + error + ".", LogStatus::Fail,
                    DocumentFontsLogTag);
        return false;
    }
    const std::string fileName = AddFontBytes(bytes);
    AddFaces({FaceOf(typeface, bytes, key, key, fileName)}, false);
    return true;
}

std::vector<FontFamily::Ptr> DocumentFontsService::GetUsedEmbeddableFonts() {
    auto document = m_document.lock();
    if (!document) return {};
    std::vector<std::string> order;
    std::unordered_map<std::string, std::vector<FontFace::Ptr>> used;
    for (const auto& style : document->UsedTextStyles()) {
        if (!style) continue;
        auto face = std::dynamic_pointer_cast<FontFace>(style->FontFace());
        if (!face || face->Kind() == FontFaceKind::Missing) continue;
        auto [it, added] = used.try_emplace(face->Family());
        if (added) order.push_back(face->Family());
        if (std::none_of(it->second.begin(), it->second.end(), [&face](const auto& f) { return f->Equals(*face); }))
            it->second.push_back(face);
    }
    std::vector<FontFamily::Ptr> families;
    for (const auto& name : order) {
        auto known = m_fonts ? m_fonts->FindFamily(name) : nullptr;
        const auto type = known ? known->ProviderType() : FontProviderType::Unknown;
        families.push_back(std::make_shared<FontFamily>(name, std::move(used[name]), type));
    }
    return families;
}

Task<> DocumentFontsService::EmbedFonts(std::vector<FontFamily::Ptr> families) {
    return RunAsync(WorkerPool::Shared(), [self = shared_from_this(), families = std::move(families)] {
        std::vector<std::shared_ptr<EmbeddedFontFace>> faces;
        std::vector<std::pair<std::string, gfx::SKData::Ptr>> files;
        for (const auto& family : families) {
            if (!family) continue;
            for (const auto& face : family->Faces()) {
                gfx::SKData::Ptr data;
                int index = 0;
                if (auto embedded = std::dynamic_pointer_cast<EmbeddedFontFace>(face); embedded && embedded->Data()) {
                    data = embedded->Data();
                    index = embedded->Index();
                } else {
                    data = face->EnsureTypeface()->OpenStream(&index);
                }
                if (!data || data->IsEmpty())
                    throw FontLoadException("The font file of \"" + face->DisplayName() + "\" cannot be read.");
                const std::string fileName = FileNameOf(*data);
                files.emplace_back(fileName, data);
                EmbeddedFontFace::Info info;
                info.FamilyName = face->Family();
                info.PostScriptName = face->Key();
                info.Name = face->Name().empty() ? "Regular" : face->Name();
                info.FileName = fileName;
                info.Weight = face->Weight();
                info.Width = face->Width();
                info.Style = face->Style();
                faces.push_back(std::make_shared<EmbeddedFontFace>(std::move(info), data, index));
            }
        }
        {
            std::lock_guard lock(self->m_mutex);
            for (auto& [name, data] : files) self->m_bytes.try_emplace(name, std::move(data));
        }
        self->AddFaces(faces, true);
    });
}

} // namespace Ostrel::Fonts
