#pragma once
// CSocket: one asynchronous TCP or UDP socket with the interface of a socket control: operations
// (connect, listen, accept, bind, send, receive, close), properties (addresses, ports, protocol,
// state) and events (Qt signals, raised synchronously on the user-interface thread from the
// notifications mdlSocketSupport delivers).
//
// Values are sent and received in their memory form, little-endian, by their type code: Byte 1
// byte, Integer and Boolean 2 (True is -1), Long and Single 4, Double, Currency (scaled by 10000)
// and Date (an automation date: days since 30 December 1899) 8, a text one byte per character in
// the ANSI code page, a byte array unchanged.
//
// A handler may close or end the object from inside any event: after each event the object checks
// that it still lives and that its socket is still the same before it goes on.

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

class CSocket : public QObject {
    Q_OBJECT

public:
    enum ProtocolConstants { sckTCPProtocol = 0, sckUDPProtocol = 1 };
    enum StateConstants {
        sckClosed = 0,
        sckListening = 2,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };
    // The value type codes GetData and PeekData take.
    enum VbVarType {
        vbInteger = 2,
        vbLong = 3,
        vbSingle = 4,
        vbDouble = 5,
        vbCurrency = 6,
        vbDate = 7,
        vbString = 8,
        vbBoolean = 11,
        vbByte = 17,
        vbByteArray = 8209,
    };
    // A currency value: the amount times 10000.
    struct Currency {
        int64_t scaled = 0;
        bool operator==(const Currency &) const = default;
    };

    // Raised by SendData on a TCP object without a socket.
    static constexpr int ErrWrongState = 40006;

    explicit CSocket(QObject *parent = nullptr);
    // Destroys the socket, drops pending resolutions and lets the service stop with the last object.
    ~CSocket() override;

    // The value in its memory form: a QVariant holding uchar (Byte), short (Integer), int (Long),
    // float (Single), double (Double), Currency, QDateTime (Date), QString (String), bool
    // (Boolean) or QByteArray (byte array); any other type gives no bytes.
    static QByteArray bytesOf(const QVariant &value);
    // The value of a type read from bytes that hold at least its size; std::nullopt for a type
    // code that names none of the types above. A Date outside its range (1 January 100 to
    // 31 December 9999; NaN and the infinities too) raises 6 (overflow) with the source given.
    static std::optional<QVariant> valueOf(const QByteArray &bytes, int varType, const char *source);
    // The size of a fixed-size type; 0 for text, byte arrays and unknown codes.
    static int fixedSize(int varType);

    void SendData(const QVariant &data);
    // varType missing: text. maxLen missing or 0: see GetData.
    void PeekData(QVariant &data, std::optional<int> varType = {}, std::optional<int> maxLen = {});
    void Listen();
    // Takes received data: maxLen 0 < maxLen <= waiting takes maxLen bytes, otherwise everything
    // waiting; a fixed-size type without maxLen takes its own size. Fewer bytes than a fixed-size
    // type needs raise 10022 (invalid argument), a Date out of its range 6 (overflow); both take
    // nothing.
    void GetData(QVariant &data, std::optional<int> varType = {}, std::optional<int> maxLen = {});
    // An empty host keeps RemoteHost; a missing port keeps RemotePort. A TCP object already
    // connected raises 10056 (already connected) and changes nothing.
    void Connect(const QString &remoteHost = QString(), std::optional<int64_t> remotePort = {});
    void CloseSocket();
    void Bind(std::optional<int64_t> localPort = {}, const QString &localIP = QString());
    void Accept(int requestID);

    int State() const { return m_state; }
    int SocketHandle() const { return m_socket; }
    int RemotePort() const { return m_remotePort; }
    void setRemotePort(int port) { m_remotePort = port; }
    QString RemoteHostIP() const { return m_remoteHostIP; }
    QString RemoteHost() const { return m_remoteHost; }
    void setRemoteHost(const QString &host);
    int Protocol() const { return m_protocol; }
    void setProtocol(int protocol);
    int LocalPort() const { return m_localPort; }
    void setLocalPort(int port) { m_localPort = port; }
    QString LocalIP() const { return m_localIP; }
    QString LocalHostName() const { return m_localHostName; }
    // The bytes waiting in the receive buffer.
    int BytesReceived() const { return int(m_recvBuffer.size()); }

    // For mdlSocketSupport only.
    void PostSocketEvent(int event, int error);
    void PostGetHostEvent(uint32_t task, uint32_t address, const QString &hostName, int error);

signals:
    void OnClose();
    void OnConnect();
    void OnConnectionRequest(int requestID);
    void OnDataArrival(int bytesTotal);
    // Scode and HelpContext are always 0, HelpFile empty; CancelDisplay is ignored.
    void OnError(int Number, const QString &Description, int Scode, const QString &Source, const QString &HelpFile, int HelpContext,
                 bool *CancelDisplay);
    void OnSendComplete();
    void OnSendProgress(int bytesSent, int bytesRemaining);

private:
    bool isUdp() const { return m_protocol == sckUDPProtocol; }
    // Makes the socket when none exists; raises when it cannot be made or registered.
    void EnsureSocket(const char *source);
    void DestroySocket();
    // Binds the socket to LocalIP and LocalPort; a failure raises with the source given.
    void BindLocal(const char *source);
    void SendBuffer(const char *source);
    void ConnectToAddress(uint32_t address, const char *source);
    // One chunk for a Read event; a failure raises.
    int RecvToBuffer();
    // A chunk into the receive buffer: bytes received (0 for none, or a datagram from a stranger),
    // or -1 when the receive failed.
    int ReceiveChunk();
    void TakeData(QVariant &data, std::optional<int> varType, std::optional<int> maxLen, bool remove, const char *source);
    void ReadChunkSizes();
    // LocalIP and LocalPort from the socket; the local address.
    uint32_t ReadLocalAddress(const char *source);
    void SetBroadcast(bool on);
    // Whether the object still lives and still has the socket it had.
    static bool stillOn(const QPointer<CSocket> &self, int socket);

    int m_protocol = sckTCPProtocol;
    int m_state = sckClosed;
    int m_socket = -1;
    QString m_localIP;
    int m_localPort = 0;
    QString m_localHostName;
    QString m_remoteHost;
    QString m_remoteHostIP;
    int m_remotePort = 0;
    QByteArray m_recvBuffer;
    QByteArray m_sendBuffer;
    qsizetype m_sendPos = 0; // bytes of m_sendBuffer already sent
    int m_recvChunk = 0;
    int m_sendChunk = 0;
    int m_maxDatagram = 0;
    uint32_t m_resolveTask = 0;
    int m_afterResolve = 0; // 0 connect, 1 send
    bool m_bound = false;
    bool m_sending = false;
    bool m_broadcast = false;
    // A datagram peer the program chose: datagrams from anyone else are dropped.
    bool m_peerChosen = false;
    QByteArray m_chunk; // receive scratch buffer

    // Connection requests that an Accept took while OnConnectionRequest ran.
    static QSet<int> s_acceptedRequests;
};

Q_DECLARE_METATYPE(CSocket::Currency)
