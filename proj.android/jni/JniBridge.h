#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

// The native side's door to Java: the VM handed over when the library is loaded, an environment for the calling
// thread (threads the VM did not start are attached once and detached when they end), and lookups of static
// methods. The application's classes are looked up once at load time, while the library's class loader is at hand,
// so that worker threads find them too. A missing class or method, or a Java exception, is never passed on: the
// lookup or call answers "none" and the exception is cleared.
class JniBridge {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // Null when no VM is set or the thread cannot be attached.
    static JNIEnv* env();

    // A static method, ready to call; false when the class or the method is missing.
    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass owner = nullptr;
        jmethodID id = nullptr;
        // The class reference is the caller's to release when it was not one of the preloaded classes.
        bool local = false;

        StaticMethod() = default;
        StaticMethod(StaticMethod&& other) noexcept;
        StaticMethod& operator=(StaticMethod&&) = delete;
        ~StaticMethod();
        explicit operator bool() const { return id != nullptr; }
    };
    // The class may be named with dots or with slashes.
    static StaticMethod findStatic(const char* className, const char* method, const char* signature);
    // Remembers a class for lookups from any thread; called at load time for the application's classes.
    static void preload(const char* className);
    static void forgetClasses();

    // True (after clearing it) when the last call threw.
    static bool clearException(JNIEnv* env);

    // Texts cross as UTF-16, so that characters beyond the basic plane survive.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    static std::optional<std::string> toString(JNIEnv* env, jstring text);
    static jbyteArray newByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> toBytes(JNIEnv* env, jbyteArray array);
};
