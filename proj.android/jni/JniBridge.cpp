/*
 * Finds static Java methods and moves texts and bytes between Java and C++. The VM pointer is
 * atomic and the preloaded classes sit in a map under a mutex, as both are shared by all threads.
 * A lookup takes the thread's environment, tries the map, falls back to FindClass and ends with
 * the method id. The StaticMethod it returns carries that environment, so it must be used on the
 * thread that asked for it. Texts are converted by hand because JNI's own UTF functions use a
 * modified UTF-8.
 */
#include "JniBridge.h"

#include <atomic>
#include <map>
#include <mutex>

#include "core/Log.h"

namespace {

std::atomic<JavaVM*> currentVM{nullptr};

// Keys are slashed class names; values are global references, valid on every thread until
// forgetClasses deletes them.
struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes;
};

ClassCache& cache() {
    static ClassCache c;
    return c;
}

// FindClass wants slashes, and a single spelling makes "a.b.C" and "a/b/C" hit the same cache
// entry.
std::string slashed(const char* name) {
    std::string text = name;
    for (char& c : text) {
        if (c == '.') c = '/';
    }
    return text;
}

// Detaches a thread the bridge attached when that thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        // vm is set only by env() after it attached the thread itself, so threads that came from
        // Java are left attached.
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// The reference is borrowed from the cache: callers must not delete it.
jclass cachedClass(const std::string& name) {
    std::lock_guard lock(cache().mutex);
    const auto found = cache().classes.find(name);
    return found == cache().classes.end() ? nullptr : found->second;
}

// Puts the top bits in the lead byte and six bits in each byte after it: U+20AC becomes e2 82 ac.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// Malformed input becomes U+FFFD, one per bad byte.
std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 110xxxxx shifted by 5 is 6 (one), 1110xxxx by
        // 4 is 14 (two), 11110xxx by 3 is 30 (three). A stray continuation byte matches none and
        // gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
        // below from reading past it.
        bool ok = extra >= 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        if (!ok || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            out += u'\ufffd';
            // Only the lead byte is skipped, so a good character after a broken sequence survives:
            // e2 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        i += extra + 1;
        if (c >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xf600, whose upper bits give
            // d83d and lower ten bits de00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (c >> 10));
            out += static_cast<char16_t>(0xdc00 + (c & 0x3ff));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

void JniBridge::setJavaVM(JavaVM* vm) { currentVM.store(vm); }

JavaVM* JniBridge::javaVM() { return currentVM.load(); }

JNIEnv* JniBridge::env() {
    JavaVM* vm = currentVM.load();
    if (!vm) return nullptr;
    void* found = nullptr;
    // Succeeds on Java threads and on threads attached earlier, so the attach below runs once per
    // thread.
    if (vm->GetEnv(&found, JNI_VERSION_1_4) == JNI_OK) return static_cast<JNIEnv*>(found);
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    // Arms the thread-local destructor; an attached thread has to detach before it ends.
    attachment.vm = vm;
    return attached;
}

bool JniBridge::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void JniBridge::preload(const char* className) {
    JNIEnv* e = env();
    if (!e) return;
    const std::string name = slashed(className);
    jclass local = e->FindClass(name.c_str());
    // A failed FindClass leaves an exception pending. The class is then simply not cached, and
    // findStatic tries again at each lookup.
    if (clearException(e) || !local) return;
    std::lock_guard lock(cache().mutex);
    auto& slot = cache().classes[name];
    // FindClass returns a local reference, good only for this thread and frame, hence the global
    // one. Preloading a class twice keeps the first reference.
    if (!slot) slot = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
}

void JniBridge::forgetClasses() {
    JNIEnv* e = env();
    std::lock_guard lock(cache().mutex);
    if (e) {
        for (auto& [name, global] : cache().classes) e->DeleteGlobalRef(global);
    }
    // The map is emptied even without an environment, so no later lookup can return an old
    // reference.
    cache().classes.clear();
}

JniBridge::StaticMethod::~StaticMethod() {
    if (local && owner) env->DeleteLocalRef(owner);
}

JniBridge::StaticMethod::StaticMethod(StaticMethod&& other) noexcept
    : env(other.env), owner(other.owner), id(other.id), local(other.local) {
    // The reference now belongs to the new object; without this both destructors would delete it.
    other.owner = nullptr;
    other.local = false;
}

JniBridge::StaticMethod JniBridge::findStatic(const char* className, const char* method, const char* signature) {
    StaticMethod found;
    found.env = env();
    if (!found.env) return found;
    const std::string name = slashed(className);
    found.owner = cachedClass(name);
    if (!found.owner) {
        // Only classes looked up at load time are kept; this one stays a local reference of the calling frame.
        found.owner = found.env->FindClass(name.c_str());
        if (clearException(found.env) || !found.owner) return {};
        found.local = true;
    }
    found.id = found.env->GetStaticMethodID(found.owner, method, signature);
    // owner and local stay set when the method is missing, so the destructor still releases a
    // class found by FindClass.
    if (clearException(found.env)) found.id = nullptr;
    return found;
}

jstring JniBridge::newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    // The length is passed along, so a zero character inside the text does not end it. It counts
    // UTF-16 units, two for a character above U+FFFF.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::optional<std::string> JniBridge::toString(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        const bool high = c >= 0xd800 && c <= 0xdbff;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] <= 0xdfff) {
            // Joins a pair and steps over its second half: d83d de00 gives 0x10000 + 0xf400 +
            // 0x200 = 0x1f600.
            c = 0x10000 + ((c - 0xd800) << 10) + (units[++i] - 0xdc00);
        } else if (c >= 0xd800 && c <= 0xdfff) {
            // Half a pair on its own has no valid UTF-8 form.
            c = 0xfffd;
        }
        appendUtf8(out, c);
    }
    return out;
}

jbyteArray JniBridge::newByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (clearException(env) || !array) return nullptr;
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// A null array gives nullopt and an empty one an empty vector; it is up to the caller to treat
// them alike.
std::optional<std::vector<std::uint8_t>> JniBridge::toBytes(JNIEnv* env, jbyteArray array) {
    if (!array) return std::nullopt;
    const jsize length = env->GetArrayLength(array);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}
