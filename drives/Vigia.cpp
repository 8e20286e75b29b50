#include "drives/Vigia.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "drives/Dbus.h"

namespace tessivar {

namespace {

// Any signal of udisks2 about its objects: one added or removed (a drive plugged, unplugged, a
// loop device set up), or a property changed (a medium inserted, a loop device detached).
class VigiaUdisks final : public VigiaDiscos {
  public:
    explicit VigiaUdisks(ConexaoDbus conexao) : conexao_(std::move(conexao)) {}
    ~VigiaUdisks() override { sd_bus_slot_unref(regra_); }

    bool Ligar() {
        const int r = sd_bus_add_match(conexao_.Bus(), &regra_,
                                       "type='signal',sender='org.freedesktop.UDisks2',"
                                       "path_namespace='/org/freedesktop/UDisks2'",
                                       &VigiaUdisks::Sinal, this);
        if (r < 0) return false;
        (void)Processar();  // what the call of AddMatch left queued
        return ativo_;
    }

    int Descritor() const override { return sd_bus_get_fd(conexao_.Bus()); }

    bool Processar() override {
        int r;
        while ((r = sd_bus_process(conexao_.Bus(), nullptr)) > 0) {
        }
        if (r < 0) ativo_ = false;
        const bool mudou = mudou_;
        mudou_ = false;
        return mudou;
    }

    bool Ativo() const override { return ativo_; }

  private:
    static int Sinal(sd_bus_message*, void* dados, sd_bus_error*) {
        static_cast<VigiaUdisks*>(dados)->mudou_ = true;
        return 0;
    }

    ConexaoDbus conexao_;
    sd_bus_slot* regra_ = nullptr;
    bool mudou_ = false;
    bool ativo_ = true;
};

// The kernel's device events (what udev itself listens to), of block devices only.
class VigiaKernel final : public VigiaDiscos {
  public:
    explicit VigiaKernel(int fd) : fd_(fd) {}
    ~VigiaKernel() override { ::close(fd_); }

    static std::unique_ptr<VigiaDiscos> Abrir() {
        const int fd =
            ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
        if (fd < 0) return nullptr;
        sockaddr_nl endereco{};
        endereco.nl_family = AF_NETLINK;
        endereco.nl_groups = 1;  // the kernel's own events
        if (::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<VigiaKernel>(fd);
    }

    int Descritor() const override { return fd_; }

    bool Processar() override {
        bool mudou = false;
        std::array<char, 8192> buffer;
        for (;;) {
            sockaddr_nl de{};
            socklen_t tamanho = sizeof de;
            const ssize_t n =
                ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&de), &tamanho);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            // Only the kernel's messages count; the text is only looked at, never trusted further.
            const std::string_view evento(buffer.data(), static_cast<size_t>(n));
            if (de.nl_pid == 0 &&
                evento.find(std::string_view("SUBSYSTEM=block\0", 16)) != std::string_view::npos)
                mudou = true;
        }
        return mudou;
    }

    bool Ativo() const override { return true; }

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<VigiaDiscos> VigiaDiscos::Criar() {
    if (auto conexao = ConexaoDbus::Sistema(); conexao && conexao->TemDono("org.freedesktop.UDisks2")) {
        auto vigia = std::make_unique<VigiaUdisks>(std::move(*conexao));
        if (vigia->Ligar()) return vigia;
    }
    return VigiaKernel::Abrir();
}

}  // namespace tessivar
