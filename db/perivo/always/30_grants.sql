-- Rights of the session login "orvelperfil": exactly what the program's statements need.
-- Everything is revoked first, so that a right dropped here also disappears from an existing
-- installation.

REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO orvelperfil;

DO $grants$
BEGIN
    EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO orvelperfil', current_database());
END
$grants$;

REVOKE ALL ON ALL TABLES IN SCHEMA public FROM orvelperfil;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM orvelperfil;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM orvelperfil;

-- Read only: catalogues kept outside the program, the state tables kept by the database, views.
GRANT SELECT ON
    tblorgao, tblsetor, tblstatusprocesso, tblstatusprotocolo, tblstatusdocumento,
    tbltipoparticipacao, tbltipoassuntotipoparticipacao, tblperfil,
    tbldocumentotipomovimentacao, tbldocumentotipoassunto,
    tblprocessoreferencia, tbldocumentoreferencia,
    viewsetor, viewfuncionario, viewprocesso, viewprotocolo, viewmovimentacao,
    viewprocessorequerente, viewdocumento, viewdocumentoprotocolo, viewdocumentomovimentacao,
    viewdocumentorequerente, viewdocumentofuncionario
    TO orvelperfil;

-- The municipality window renames rows through the view.
GRANT SELECT ON tblmunicipio TO orvelperfil;
GRANT SELECT, UPDATE ON viewmunicipio TO orvelperfil;

-- Catalogue windows (generated insert, update and delete statements).
GRANT SELECT, INSERT, UPDATE, DELETE ON
    tbltipoassunto, tbltipomovimentacao, tbltipodocumento, tbljuiz,
    tblconfiguracao, tbldocumentogrupo, tbldocumentomodelo, tbldocumentovariavel
    TO orvelperfil;

-- Users and roles: users are registered and their passwords changed, never deleted.
GRANT SELECT, INSERT, UPDATE ON tblusuario TO orvelperfil;
GRANT SELECT, INSERT, DELETE ON tblusuarioperfil TO orvelperfil;
GRANT SELECT, INSERT ON tblfuncionario TO orvelperfil;

-- Process number counter.
GRANT SELECT, UPDATE ON tblsequencia TO orvelperfil;

-- Processes: registered and corrected, never deleted; protocols created by gerarprotocolo (run
-- with the caller's rights) and then received or cancelled; parties added and removed.
GRANT SELECT, INSERT, UPDATE ON tblprocesso, tblprotocolo, tblmovimentacao TO orvelperfil;
GRANT SELECT, INSERT, DELETE ON tblprocessorequerente TO orvelperfil;
GRANT SELECT, INSERT ON tblrequerente TO orvelperfil;
GRANT SELECT, INSERT, UPDATE, DELETE ON tbldistribuicao TO orvelperfil;

-- Documents.
GRANT SELECT, INSERT, UPDATE ON tbldocumento, tbldocumentoprotocolo, tbldocumentomovimentacao
    TO orvelperfil;
GRANT SELECT, INSERT, DELETE ON tbldocumentorequerente TO orvelperfil;
GRANT SELECT, INSERT ON tbldocumentosetor TO orvelperfil;

-- Keys generated on insert, and currval('tbldocumento_intdocumentoid_seq').
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO orvelperfil;

-- The program's server functions. Functions are executable by PUBLIC by default; the protocol
-- functions are restricted to the session login.
REVOKE EXECUTE ON FUNCTION
    gerarprotocolo(integer, timestamp, integer, integer, timestamp, integer, integer, integer),
    gerarmovimentacaoautomatica(integer, integer, timestamp, character varying, integer),
    gerardocumentoprotocolo(integer, timestamp, integer, integer, timestamp, integer, integer, integer),
    gerardocumentomovimentacaoautomatica(integer, integer, timestamp, character varying, integer),
    orvel_ajustar_sequencias()
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
    gerarprotocolo(integer, timestamp, integer, integer, timestamp, integer, integer, integer),
    gerarmovimentacaoautomatica(integer, integer, timestamp, character varying, integer),
    gerardocumentoprotocolo(integer, timestamp, integer, integer, timestamp, integer, integer, integer),
    gerardocumentomovimentacaoautomatica(integer, integer, timestamp, character varying, integer),
    isnull(anycompatible, anycompatible),
    getdate(),
    to_ascii(text),
    rpad(integer, integer), rpad(bigint, integer), rpad(timestamp, integer), rpad(date, integer)
    TO orvelperfil;
