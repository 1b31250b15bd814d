/*
 * Turns a folder of source files into asset bundles, plus a main bundle that lists them with their
 * dependencies, and can put finished bundles into a single pack file. Build runs the stages in
 * order: scan the sources, name a bundle for each asset, resolve references into dependencies
 * between bundles, then write. Errors are gathered in a list so that one run reports many of them,
 * and a stage that added errors stops the build before the next writes anything. Asset paths are
 * held without the "Assets/" prefix, which goes back on when they are written. PackBundles reads
 * from disk, so the bundles must have been written before it runs.
 */
#include "contentpack/ContentPack.h"
#include "contentpack/BoneBake.h"
#include "animation/AnimationAssetKinds.h"
#include "engine/Format.h"
#include "engine/animator/AnimatorController.h"
#include "engine/ui/HyperTextStyles.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "contentpack/MapDataSource.h"
#include "engine/AssetPackDelivery.h"
#include "engine/Assets.h"

namespace vaskor::contentpack {

namespace fs = std::filesystem;
using nlohmann::json;
using engine::AssetKind;

namespace {

std::string Lower(std::string_view s) { return engine::AsciiLower(s); }

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length test comes first because the subtraction is unsigned and would wrap around for a
    // string shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadFile(const fs::path& p, std::string& out, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec) { error = "cannot read " + p.string(); return false; }
    // The limit is checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxSourceFileSize) { error = p.string() + " is larger than 1 GiB"; return false; }
    std::ifstream in(p, std::ios::binary);
    out.assign(static_cast<size_t>(size), '\0');
    // Also catches a file that could not be opened or that became shorter since its size was
    // taken. An empty file reads as an empty string and succeeds.
    if (!in.read(out.data(), static_cast<std::streamsize>(size))) { error = "cannot read " + p.string(); return false; }
    return true;
}

bool WriteFile(const fs::path& p, const std::string& bytes, std::string& error) {
    std::error_code ec;
    // Bundle names may contain slashes, so folders can be needed below the output folder. The
    // error code is not examined here: if a folder is missing, opening the file fails and is
    // reported.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot write " + p.string();
        return false;
    }
    return true;
}

bool KindFromName(std::string_view n, AssetKind& k) {
    // Names must match exactly, including case. ReadStructured lists the same names in its error
    // message, so a kind added here belongs there too.
    static const std::pair<std::string_view, AssetKind> kinds[] = {
        {"template", AssetKind::Template}, {"scene", AssetKind::Scene},   {"sprite", AssetKind::Sprite},
        {"texture", AssetKind::Texture},   {"mesh", AssetKind::Mesh},     {"material", AssetKind::Material},
        {"shader", AssetKind::Shader},     {"font", AssetKind::Font},     {"audio", AssetKind::AudioClip},
        {"data", AssetKind::Data},
        // Bake data of the animation area (loaded by its own decoders).
        {"animation-bounds", animation::kAnimationBoundsKind}, {"attach-manifest", animation::kAttachManifestKind},
        // The engine animator's controllers.
        {"animator-controller", engine::kAnimatorControllerKind},
        // The hypertext labels' style sheets.
        {"hypertext-styles", engine::ui::kHyperTextStylesKind},
    };
    for (auto& [name, kind] : kinds)
        if (name == n) { k = kind; return true; }
    return false;
}

// Rewrites every {"$asset": path} to the "Assets/" form and collects the
// loader paths. Depth is bounded by the JSON parser's own nesting.
void CollectReferences(json& j, std::set<std::string>& refs) {
    if (j.is_object()) {
        // The set holds each path once, without the prefix: "Assets/ui/a.png" and "ui/a.png" are
        // both collected as "ui/a.png" and both rewritten to "Assets/ui/a.png". A "$asset" that is
        // not a string is left as it is.
        if (auto it = j.find("$asset"); it != j.end() && it->is_string()) {
            std::string p = LoaderPath(it->get<std::string>());
            refs.insert(p);
            *it = "Assets/" + p;
        }
        for (auto& [k, v] : j.items()) CollectReferences(v, refs);
    } else if (j.is_array()) {
        for (auto& v : j) CollectReferences(v, refs);
    }
}

// A path relative to the source root that stays inside it.
bool InsideRoot(const fs::path& rel) {
    // Compares whole path parts, so a file named "a..b" passes while a ".." part is refused. An
    // empty path is refused as well.
    if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return false;
    for (auto& part : rel)
        if (part == "..") return false;
    return true;
}

bool ReadStructured(const fs::path& root, const std::string& rel, SourceAsset& a, std::string& error) {
    std::string text;
    if (!ReadFile(root / rel, text, error)) return false;
    // With these arguments the parser doesn't throw on bad JSON but returns a discarded value,
    // which the next line tests.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) { error = rel + ": not a JSON object"; return false; }
    auto kind = j.find("kind");
    if (kind != j.end() && kind->is_string() && kind->get<std::string>() == "bone-texture") {
        // Baked here from its small description (BoneBake.h); it loads as a texture.
        a.kind = AssetKind::Texture;
        // The whole file is the description here, so it has no references to collect and none of
        // the checks further down apply.
        if (!BakeBoneTexture(j, a.metadata, a.blob, error)) { error = rel + ": " + error; return false; }
        return true;
    }
    if (kind == j.end() || !kind->is_string() || !KindFromName(kind->get<std::string>(), a.kind)) {
        error = rel + ": \"kind\" must be one of template, scene, sprite, texture, mesh, material, shader, font, audio, data, "
                "animation-bounds, attach-manifest, animator-controller, hypertext-styles, bone-texture";
        return false;
    }
    // "kind" and later "$file" only steer the build. They are removed so that they don't end up in
    // the stored metadata.
    j.erase("kind");
    if (auto f = j.find("$file"); f != j.end()) {
        if (!f->is_string()) { error = rel + ": \"$file\" is not a path"; return false; }
        // The path is relative to the folder of the describing file. In "ui/icons", "../b" becomes
        // "ui/b", while "../../../b" becomes "../b" and is refused below.
        fs::path blobRel = (fs::path(rel).parent_path() / f->get<std::string>()).lexically_normal();
        if (!InsideRoot(blobRel)) { error = rel + ": \"$file\" leaves the source folder"; return false; }
        // Symbolic links anywhere on the way could lead outside: the resolved
        // file must still lie under the resolved source folder.
        std::error_code ec;
        const fs::path realRoot = fs::canonical(root, ec);
        // weakly_canonical accepts a path whose end doesn't exist, so a missing file gets the
        // clearer "is not a file" message below.
        const fs::path realBlob = fs::weakly_canonical(root / blobRel, ec);
        // For a file outside the root this starts with ".." or is empty, and InsideRoot refuses
        // both.
        const auto rel2 = realBlob.lexically_relative(realRoot);
        if (ec || !InsideRoot(rel2)) { error = rel + ": \"$file\" leaves the source folder"; return false; }
        // The file itself may not be a symbolic link, even one that leads back inside the source
        // folder.
        if (fs::is_symlink(root / blobRel) || !fs::is_regular_file(root / blobRel)) {
            error = rel + ": \"$file\" " + blobRel.generic_string() + " is not a file";
            return false;
        }
        if (!ReadFile(root / blobRel, a.blob, error)) return false;
        j.erase("$file");
    }
    std::set<std::string> refs;
    // Runs before the checks below and before the dump, so both see the references in their
    // rewritten form.
    CollectReferences(j, refs);
    a.references.assign(refs.begin(), refs.end());
    std::string why;
    if (a.kind == AssetKind::Template) {
        // The node is parsed only to find errors at build time and is then dropped; what gets
        // stored is the JSON text.
        engine::TemplateNode n;
        if (!engine::TemplateNode::Parse(j, n, why)) { error = rel + ": " + why; return false; }
    } else if (a.kind == AssetKind::Scene) {
        // A scene without "roots" is accepted; one that has it must give a list in which each
        // entry parses as a template node.
        if (auto r = j.find("roots"); r != j.end()) {
            if (!r->is_array()) { error = rel + ": \"roots\" is not a list"; return false; }
            for (auto& node : *r) {
                engine::TemplateNode n;
                if (!engine::TemplateNode::Parse(node, n, why)) { error = rel + ": " + why; return false; }
            }
        }
    } else if (a.kind == engine::kAnimatorControllerKind) {
        // Checked here with the decoder's own reader, so a bad source fails
        // the build instead of the load.
        engine::AnimatorController c;
        if (!engine::animator_records::ReadController(j, c, why)) { error = rel + ": " + why; return false; }
    } else if (a.kind == AssetKind::Data) {
        if (auto f = j.find("fields"); f != j.end() && !f->is_object()) { error = rel + ": \"fields\" is not an object"; return false; }
    }
    // The JSON library writes object keys in sorted order, so reordering keys in a source doesn't
    // change the metadata.
    a.metadata = j.dump();
    return true;
}

}  // namespace

std::string LoaderPath(std::string_view path) {
    // Removes the prefix once and only in this exact case; a path starting with "assets/" is left
    // alone.
    if (path.size() >= 7 && path.substr(0, 7) == "Assets/") path.remove_prefix(7);
    return std::string(path);
}

std::string FolderBundleName(std::string_view assetPath) {
    std::string p = LoaderPath(assetPath);
    auto slash = p.find_last_of('/');
    // A file directly in the source root has no folder to take a name from. The empty result is
    // reported by Build as an error.
    if (slash == std::string::npos || slash == 0) return {};
    return Lower(p.substr(0, slash)) + std::string(kBundleExtension);
}

bool IsSafeBundleName(std::string_view name) {
    // The main bundle's name is reserved, since Build writes that bundle itself; PackBundles lets
    // it through with a test of its own.
    if (name.empty() || name.size() > engine::bundle_format::kMaxNameLength || name == kMainBundleName) return false;
    if (name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7f) return false;
    size_t start = 0;
    // Looks at each part between slashes, because the name becomes a path below the output folder.
    // "a//b" fails on its empty part and "a/../b" on its "..". After the last part, start is one
    // past the size, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, bytes.data(), bytes.size());
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        // High half of the byte first: 0xAF gives "af". The 16 bytes of an MD5 digest become 32
        // lower-case digits.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

bool ScanSources(const std::string& sourceDir, std::vector<SourceAsset>& out, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success means that this call added none. Files
    // that could be read are put into out even when others fail.
    const size_t before = errors.size();
    std::error_code ec;
    const fs::path root = fs::path(sourceDir);
    if (!fs::is_directory(root, ec)) {
        errors.push_back("source folder " + sourceDir + " does not exist");
        return false;
    }
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string fname = it->path().filename().string();
        if (!fname.empty() && fname[0] == '.') {
            // Skipping the entry alone would still let the iterator go into a folder whose name
            // starts with a dot.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // Folders are skipped here only as entries; the iterator still goes into them. It doesn't
        // follow links to folders, so a link can't cause an endless loop.
        if (it->is_symlink() || !it->is_regular_file()) continue;
        if (files.size() >= kMaxSourceFiles) {
            errors.push_back("more than 1000000 source files");
            return false;
        }
        files.push_back(fs::relative(it->path(), root).generic_string());
    }
    if (ec) errors.push_back("cannot list " + sourceDir + ": " + ec.message());
    // A folder is listed in whatever order the file system gives. Sorting fixes the order of the
    // assets, and with it the order inside each bundle.
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
        // Blob files are not assets of their own; they come in through the "$file" of a structured
        // file.
        if (EndsWith(rel, kBlobExtension)) continue;
        SourceAsset a;
        a.sourceFile = (root / rel).string();
        std::string error;
        if (EndsWith(rel, kMapDataExtension)) {
            // The asset path is the file name without this extension, so whatever extension comes
            // before it becomes the asset's own. Structured files work the same way.
            a.assetPath = rel.substr(0, rel.size() - kMapDataExtension.size());
            a.kind = AssetKind::Text;
            std::string source;
            if (!ReadFile(root / rel, source, error)) { errors.push_back(error); continue; }
            // The file name is added here because this error comes from the content alone, while
            // ReadFile's message already contains the path.
            if (!BuildMapDataAsset(source, a.blob, error)) { errors.push_back(rel + ": " + error); continue; }
        } else if (EndsWith(rel, kStructuredExtension)) {
            a.assetPath = rel.substr(0, rel.size() - kStructuredExtension.size());
            if (!ReadStructured(root, rel, a, error)) { errors.push_back(error); continue; }
        } else {
            // A file with none of the special extensions is stored byte for byte as text.
            a.assetPath = rel;
            a.kind = AssetKind::Text;
            if (!ReadFile(root / rel, a.blob, error)) { errors.push_back(error); continue; }
        }
        out.push_back(std::move(a));
    }
    return errors.size() == before;
}

BuildResult Build(const BuildOptions& options) {
    BuildResult r;
    // Each early return leaves ok unset; it is set only at the very end, after the last step has
    // succeeded.
    if (!ScanSources(options.sourceDir, r.assets, r.errors)) return r;
    if (options.outputDir.empty()) {
        r.errors.push_back("no output folder");
        return r;
    }
    // The conditional yields a temporary namer, which the const reference keeps alive until Build
    // returns.
    const BundleNamer& namer = options.namer ? options.namer : BundleNamer(FolderBundleName);

    // Asset path -> index; references match exactly, else ignoring case as the
    // bundles' own lookup does.
    std::map<std::string, size_t> byPath, byLower;
    for (size_t i = 0; i < r.assets.size(); ++i) {
        byPath.emplace(r.assets[i].assetPath, i);
        // emplace keeps the first entry. When two paths differ only in case, such as "A.png" and
        // "a.png", the lower-case lookup finds the one that sorts first, "A.png".
        byLower.emplace(Lower(r.assets[i].assetPath), i);
    }
    std::map<std::string, std::vector<size_t>> groups;
    // Naming has a loop of its own because a reference may point to an asset later in the list,
    // and its bundle has to be known before dependencies are worked out.
    for (size_t i = 0; i < r.assets.size(); ++i) {
        SourceAsset& a = r.assets[i];
        a.bundle = namer(a.assetPath);
        if (a.bundle.empty()) {
            r.errors.push_back(a.assetPath + ": the naming rule gives no bundle");
            continue;
        }
        if (!IsSafeBundleName(a.bundle)) {
            r.errors.push_back(a.assetPath + ": unusable bundle name '" + a.bundle + "'");
            continue;
        }
        groups[a.bundle].push_back(i);
    }
    std::map<std::string, std::set<std::string>> deps;
    // Only direct dependencies are gathered. The set makes two assets that use the same foreign
    // bundle count once, and references within a bundle add nothing.
    for (auto& [name, members] : groups) {
        auto& d = deps[name];
        for (size_t i : members)
            for (const std::string& ref : r.assets[i].references) {
                size_t target;
                // The exact match goes first, so where two paths differ only in case a reference
                // still gets the one it spells out.
                if (auto it = byPath.find(ref); it != byPath.end()) {
                    target = it->second;
                } else if (auto lo = byLower.find(Lower(ref)); lo != byLower.end()) {
                    target = lo->second;
                } else {
                    r.errors.push_back(r.assets[i].assetPath + ": references " + ref + ", which is not in the source folder");
                    continue;
                }
                const std::string& other = r.assets[target].bundle;
                // The name is empty when the naming rule gave none for the target, which has
                // already been reported.
                if (!other.empty() && other != name) d.insert(other);
            }
    }
    // Nothing has been written up to this point, so naming and reference errors are reported
    // together without touching the output folder.
    if (!r.errors.empty()) return r;

    const fs::path out(options.outputDir);
    json records = json::array();
    for (auto& [name, members] : groups) {
        engine::AssetBundleWriter w(name);
        BundleFileInfo info;
        info.name = name;
        for (size_t i : members) {
            SourceAsset& a = r.assets[i];
            w.Add("Assets/" + a.assetPath, a.kind, a.metadata, a.blob);
            info.assetPaths.push_back(a.assetPath);
        }
        std::string error;
        std::string bytes = w.Build(&error);
        // An empty result means that the writer refused the bundle. The loop goes on so that other
        // failing bundles are reported in the same run.
        if (bytes.empty()) {
            r.errors.push_back(name + ": " + error);
            continue;
        }
        info.file = (out / name).string();
        if (!WriteFile(info.file, bytes, error)) {
            r.errors.push_back(error);
            continue;
        }
        info.size = bytes.size();
        // Size and hash are taken from the bytes in memory that were just written; the file is not
        // read again.
        info.md5 = Md5Hex(bytes);
        info.dependencies.assign(deps[name].begin(), deps[name].end());
        // The main bundle records names and dependencies only. Size and hash travel in
        // BundleFileInfo to the manifest callback.
        records.push_back({{"name", name}, {"dependencies", info.dependencies}});
        r.bundles.push_back(std::move(info));
    }
    // The main bundle is written only when all the others were, so it never lists a bundle that
    // failed.
    if (!r.errors.empty()) return r;

    engine::AssetBundleWriter main{std::string(kMainBundleName)};
    main.Add("AssetBundleManifest", AssetKind::Manifest, json{{"bundles", records}}.dump());
    std::string error;
    std::string bytes = main.Build(&error);
    BundleFileInfo mainInfo;
    mainInfo.name = std::string(kMainBundleName);
    mainInfo.file = (out / kMainBundleName).string();
    mainInfo.isMain = true;
    if (bytes.empty() || !WriteFile(mainInfo.file, bytes, error)) {
        r.errors.push_back(error);
        return r;
    }
    mainInfo.size = bytes.size();
    mainInfo.md5 = Md5Hex(bytes);
    r.bundles.push_back(std::move(mainInfo));

    // The callback is optional and runs last, when the list is complete with the main bundle at
    // its end. Its failure fails the build, with "failed" as the reason if it gives none.
    if (options.writeManifest) {
        std::string why;
        if (!options.writeManifest(r.bundles, &why)) {
            r.errors.push_back("manifest writer: " + (why.empty() ? std::string("failed") : why));
            return r;
        }
    }
    r.ok = true;
    return r;
}

// Packs the named bundles in the order given or, with an empty list, all regular files below the
// folder in sorted order.
bool PackBundles(const std::string& bundleDir, const std::vector<std::string>& bundleNames, const std::string& packFile,
                 std::string* error) {
    // Lets each failure be returned in one statement and copes with a caller that passes no error
    // string.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::vector<std::string> names = bundleNames;
    std::error_code ec;
    if (names.empty()) {
        for (auto it = fs::recursive_directory_iterator(bundleDir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && !it->is_symlink())
                names.push_back(fs::relative(it->path(), bundleDir).generic_string());
        if (ec) return fail("cannot list " + bundleDir + ": " + ec.message());
        std::sort(names.begin(), names.end());
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& n : names) {
        // The main bundle needs its own test because IsSafeBundleName refuses its name. This also
        // applies to names found by listing, so one stray file with an unusable name fails the
        // whole pack.
        if (n != kMainBundleName && !IsSafeBundleName(n)) return fail("unusable bundle name '" + n + "'");
        std::string bytes, why;
        if (!ReadFile(fs::path(bundleDir) / n, bytes, why)) return fail(why);
        // All the bundles are held in memory until the pack is written, so memory use grows with
        // their total size.
        files.push_back({"AssetBundles/" + n, std::move(bytes)});
    }
    return engine::WriteAssetPackFile(packFile, files, error);
}

}  // namespace vaskor::contentpack
