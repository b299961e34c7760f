// A throw-away certificate for 127.0.0.1 and its key, made with the openssl tool into a folder,
// for a local HTTPS peer that a transfer trusts through HttpTransfer::set_ca_file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

struct SelfSignedCert {
    std::string cert;  // PEM files
    std::string key;

    // False when the openssl tool is missing or failed.
    static bool make(const std::filesystem::path& folder, SelfSignedCert* out) {
        out->cert = (folder / "cert.pem").string();
        out->key = (folder / "key.pem").string();
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            out->key + "' -out '" + out->cert + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 && std::filesystem::exists(out->cert);
    }
};
