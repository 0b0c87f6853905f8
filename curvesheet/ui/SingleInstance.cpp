#include "curvesheet/ui/SingleInstance.h"

#include "platform/win/NamedObjectPath.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace curvesheet {
namespace {

// As long as the first instance may take to answer before a later start gives up on it.
constexpr int AnswerTime = 200;

} // namespace

SingleInstance::SingleInstance(std::string name)
    : name_(std::move(name)), socketPath_(win::NamedObjectPath(name_, ".socket")), mutex_(name_) {}

bool SingleInstance::Acquire(std::function<void()> raise) {
    if (!mutex_.Wait(std::chrono::milliseconds(0))) {
        return false;
    }
    // Holding the mutex, any socket left at the path is one an ended instance left behind.
    QLocalServer::removeServer(QString::fromStdString(socketPath_));
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, raise = std::move(raise)] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client, raise] {
                if (client->readAll().startsWith(Query)) {
                    raise();
                    client->write(Query);
                    client->flush();
                }
            });
        }
    });
    server_->listen(QString::fromStdString(socketPath_));
    return true;
}

bool SingleInstance::RaiseFirst() const {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath_));
    if (!socket.waitForConnected(AnswerTime)) {
        return false;
    }
    socket.write(Query);
    socket.flush();
    // The events go on meanwhile, so that an instance of this same process (as in the tests) can answer too.
    const QDeadlineTimer deadline(AnswerTime);
    QByteArray answer;
    while (!deadline.hasExpired() && !answer.startsWith(Query)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        socket.waitForReadyRead(10);
        answer += socket.readAll();
    }
    return answer.startsWith(Query);
}

} // namespace curvesheet
